# Writes OUTPUT, a C++ file holding each file of FILES (NAME=PATH;...) as
# `const std::string_view NAME` in namespace kelvo (shipped_files.h).
set(text "// Made by embed_files.cmake from the shipped files; do not edit.\n")
string(APPEND text "#include \"protocol/shipped_files.h\"\n\nnamespace kelvo {\n\n")
foreach(entry ${FILES})
  string(REGEX REPLACE "=.*" "" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Twenty bytes a line.
  string(REGEX REPLACE "((0x..,){20})" "\\1\n    " bytes "${bytes}")
  string(APPEND text "static const char ${name}_BYTES[${size} + 1] = {\n    ${bytes}0};\n")
  string(APPEND text "const std::string_view ${name}(${name}_BYTES, ${size});\n\n")
endforeach()
string(APPEND text "} // namespace kelvo\n")
file(WRITE "${OUTPUT}" "${text}")
