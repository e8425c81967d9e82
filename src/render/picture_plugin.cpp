// The picture plugin: PNG and PDF painted with QPainter, loaded by painted_picture() only when
// such a picture is asked for, so that the command line starts without Qt.

#include "render/picture_painting.h"

#if defined(_WIN32)
#define ZELMAR_PLUGIN_EXPORT __declspec(dllexport)
#else
#define ZELMAR_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ZELMAR_PLUGIN_EXPORT void zelmar_paint_picture(zelmar::PaintJob* job) { zelmar::paint_picture(job); }
