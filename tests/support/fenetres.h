#pragma once
// The registry of the program's windows, for the checks that go over every window (screen-reader names,
// Tab order, access letters). A new window is added here; a test fails while a window of the product is
// missing from it.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

struct FenêtreInscrite {
    QString classe;  // the window's class, as its header declares it
    std::function<std::unique_ptr<QWidget>()> fabrique;  // the window as it opens, in a fresh program folder
};

const std::vector<FenêtreInscrite>& fn_Fenêtres();

// The window classes that the product's headers declare (a class deriving straight from QWidget or
// QDialog in app/, board/, cards/, game/, presale/, printing/, updater/), read from the sources.
QStringList fn_ClassesDeFenêtres();
