# Warning and sanitizer flags shared by every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Wformat=2 -Wimplicit-fallthrough)
if(ZEL_WERROR)
    add_compile_options(-Werror)
endif()

if(ZEL_SANITIZE AND ZEL_SANITIZE_THREAD)
    message(FATAL_ERROR "The thread sanitizer needs a build tree of its own")
endif()
if(ZEL_SANITIZE)
    set(ZEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
elseif(ZEL_SANITIZE_THREAD)
    set(ZEL_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ZEL_SANITIZER_FLAGS)
    add_compile_options(${ZEL_SANITIZER_FLAGS})
    add_link_options(${ZEL_SANITIZER_FLAGS})
endif()

# zel_layer(NAME DEPS...): a static library made of every source in the calling folder (not its
# subfolders, which are layers of their own), linked to the layers below it that it uses. A
# folder without sources yet is an interface target, so the layering holds from the start.
function(zel_layer name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()
