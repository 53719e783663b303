#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SettleFoldersAndServices(argv[0]);
    if (!CheckMediaAtStart())
        return 1;
    return 0;
}
