# Writes a C++ source that holds the bytes of INPUT as an array: cmake -DINPUT=file.png
# -DOUTPUT=out.cpp -DSYMBOL=name -P embed_file.cmake. The array is `SYMBOL` in namespace
# platform::sdl, its length `SYMBOLSize`.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
       bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${INPUT} at build time; do not edit.\n"
     "#include <cstddef>\n\n"
     "namespace platform::sdl {\n\n"
     "extern const unsigned char ${SYMBOL}[] = {\n  ${bytes}\n};\n"
     "extern const size_t ${SYMBOL}Size = ${size};\n\n"
     "}  // namespace platform::sdl\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
