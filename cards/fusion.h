#pragma once
// Gathering several card files into one: the first line found for a card number wins, every later line
// with the same number is refused and listed with the name of its file, and the result stands in
// ascending order of card number. No window here.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

constexpr int k_MaxCartesRéunies = 10000;

struct FichierÀRéunir {
    QString nom;  // the file's name, as listed
    QStringList lignes;
};

struct Réunion {
    QStringList lignes;  // the gathered lines, ascending
    QStringList doubles;  // "NNNN name" for each refused line, sorted
};

// The files in the order given, each in file order, until k_MaxCartesRéunies lines are gathered; the
// lines after that are neither gathered nor reported. Lines shorter than five characters and lines of
// spaces are skipped. `avancement` receives the count of gathered lines after each one.
Réunion fn_Réunis(const QList<FichierÀRéunir>& fichiers, const std::function<void(int)>& avancement = {});

// The output path's name: ".dat" appended unless the name ends with ".dat" in small letters.
QString fn_NomRéunion(const QString& saisi);
