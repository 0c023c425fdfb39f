#pragma once

#include <QList>

// The window's own command identifiers, kept on the menus' actions; the pages'
// commands are in their descriptions.
enum Command {
    ID_FILE_PRINT = 57607,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_CLEAR_CURRENT = 32771,
    ID_FILE_CLEAR_ALL = 32772,
    ID_APP_EXIT = 32773,
    ID_TOOLS_OPTIONS = 32784,
    ID_HELP_WHATS_NEW = 32785,
    ID_HELP_QUESTIONS = 32786,
    ID_HELP_CONTACT = 32787,
    ID_HELP_SUPPORT = 32788,
    ID_HELP_HOME = 32789,
    ID_APP_ABOUT = 32791,
    ID_VIEW = 32792,
    ID_SYNCHRONIZE = 32806,
    ID_COPY_LINES = 32807, // the tree and list views' Copy
    ID_VIEW_LATENCY_GRAPH = 32808,
};

inline QList<int> windowCommands()
{
    return {ID_FILE_SAVE_AS, ID_FILE_PRINT,    ID_FILE_CLEAR_CURRENT, ID_FILE_CLEAR_ALL,
            ID_APP_EXIT,     ID_TOOLS_OPTIONS, ID_HELP_WHATS_NEW,     ID_HELP_QUESTIONS,
            ID_HELP_CONTACT, ID_HELP_SUPPORT,  ID_HELP_HOME,          ID_APP_ABOUT,
            ID_VIEW,         ID_SYNCHRONIZE,   ID_COPY_LINES,         ID_VIEW_LATENCY_GRAPH};
}
