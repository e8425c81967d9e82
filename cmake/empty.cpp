// Nothing: the layer checks of src/core/CMakeLists.txt link a library alone into a shared object.
