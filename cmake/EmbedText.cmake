# Writes INPUT as `extern const char SYMBOL[]` (with its length) into OUTPUT.
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hexlen)
math(EXPR len "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
file(WRITE "${OUTPUT}"
  "#include <cstddef>\nnamespace sumtrace {\nextern const char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}_size;\n"
  "const char ${SYMBOL}[] = {${bytes}0};\nconst std::size_t ${SYMBOL}_size = ${len};\n}\n")
