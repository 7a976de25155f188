# Build policy shared by every layer.
add_library(mw_warnings INTERFACE)
target_compile_options(mw_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                  -Wold-style-cast -Wcast-align -Woverloaded-virtual>)

# The GUI's Qt policy: no implicit ASCII casts, no connects without a context object.
add_library(mw_qt_policy INTERFACE)
target_compile_definitions(mw_qt_policy INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
