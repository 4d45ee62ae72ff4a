# One static library per folder, from every .cpp in it but main.cpp. Its link dependencies are
# the libraries of the folders whose headers it includes (scripts/check-layers keeps those one
# way). Headless libraries link Qt Core and Gui only; WIDGETS adds Qt Widgets and Print Support,
# for the folders that hold windows.
function(ensino_library name)
    cmake_parse_arguments(A "WIDGETS" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui ${A_DEPS})
    if(A_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
    endif()
endfunction()
