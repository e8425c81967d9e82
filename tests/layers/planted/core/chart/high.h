#pragma once
#include "core/base/low.h"
