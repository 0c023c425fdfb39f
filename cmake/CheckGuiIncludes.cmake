# cmake -DDIR=folder -P CheckGuiIncludes.cmake: fails when a source in folder
# includes a GUI header. Run on every build of the tools.
file(GLOB_RECURSE sources ${DIR}/*.h ${DIR}/*.cpp)
# A tool's tab/ is its page: widgets belong there.
list(FILTER sources EXCLUDE REGEX "/tab/")
foreach(source IN LISTS sources)
    file(STRINGS ${source} gui_includes
         REGEX "#include <Qt(Widgets|Gui|PrintSupport)|#include <Q(Widget|Tree|Combo|Push|Label|MessageBox|Application|Icon|Pixmap|Standard)")
    if(gui_includes)
        message(FATAL_ERROR "${source} reaches for the GUI (${gui_includes}); tools talk only to ToolView")
    endif()
endforeach()
