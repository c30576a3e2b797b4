#pragma once
// Entry of the association label (shown in titles, printed on cards) and of the draw line.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class Association : public QDialog {
    Q_OBJECT
public:
    explicit Association(QWidget* parent = nullptr);

    QLineEdit* Saisie_Nom;
    QLineEdit* Saisie_Libellé;
    QPushButton* Btn_Valider;
    QPushButton* Btn_Annuler;

private:
    void Valide();

    QString m_Lu;  // the file as it was read at the opening, which the save starts from
};
