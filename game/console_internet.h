#pragma once
// The console's room of the draw followed from home: the button of the box "Diffuser sur Internet",
// beside the draw's commands. The console keeps the publisher and the line that tells its state.
#include <QWidget>
#include <functional>

class QPushButton;

class PièceInternet final : public QWidget {
public:
    // At its place `où` of the console.
    PièceInternet(QWidget* parent, QRect où);

    std::function<void()> àLaRéglage;  // "Sur Internet…": the box opens

    // The button, for the Tab order of the console: it comes after the draw's commands.
    QWidget* fn_Bouton() const;

private:
    QPushButton* m_Bouton = nullptr;
};
