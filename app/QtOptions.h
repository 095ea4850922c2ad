// Qt's own command-line options, which every Qt program takes: the session
// manager's restart command, a desktop's launcher or a user may give them.
#pragma once

#include <QByteArrayList>
#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

// Qt's options for a QCommandLineParser that reads single-dash words as long
// options, so that "-style Fusion", "-style=Fusion" and "--style Fusion" are each
// taken whole; hidden from the help, which is about the program's own.
QList<QCommandLineOption> QtOptions();

// The Qt options that parser found, in the order given, each written as Qt itself
// reads it ("-style", "Fusion"), for the application object's argv.
QByteArrayList QtArgumentsFound(const QCommandLineParser &parser);
