#pragma once
// Refusal of a second running copy: a lock file in the program folder, held while the program runs.
#include <QLockFile>
#include <QString>
#include <memory>

inline const QString k_MessageSecondeSession = QStringLiteral(
    "Une session du programme est déjà ouverte sur ce poste dans la Barre des Tâches.\r\n"
    "Si vous utilisez deux sessions en même temps lors d'un tirage, les numéros risquent de se mélanger !\r\n"
    "Cette session va se terminer.");

// Takes the lock of the program folder. Returns null after showing the refusal message when another
// copy holds it.
std::unique_ptr<QLockFile> fn_PrendsSession(const QString& dossierProgramme);

// Once the folders are known: the saves of files that go together, interrupted by a killed program,
// are completed, then the temporary files left by killed saves (older than a few minutes) are removed.
void Répare_ÉcrituresInterrompues();
