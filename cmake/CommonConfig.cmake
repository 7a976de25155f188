# Build policy shared by every layer.
add_library(mw_warnings INTERFACE)
target_compile_options(mw_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                  -Wold-style-cast -Wcast-align -Woverloaded-virtual>)

# The GUI's Qt policy: no implicit ASCII casts, no connects without a context object.
add_library(mw_qt_policy INTERFACE)
target_compile_definitions(mw_qt_policy INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)

# Gates that CI turns on: warnings as errors, and every target built with AddressSanitizer and
# UndefinedBehaviorSanitizer (a build of its own: nothing links against uninstrumented code of ours).
option(MEALWRIGHT_WERROR "Treat compiler warnings as errors" OFF)
if(MEALWRIGHT_WERROR)
  target_compile_options(mw_warnings INTERFACE -Werror)
endif()
option(MEALWRIGHT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MEALWRIGHT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
