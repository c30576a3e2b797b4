#pragma once
// A small tmpfs mounted on a folder for one test, so that writers meet a disk that is really full.
// Mounting needs the superuser (as in CI); for an ordinary user fn_Monté() is false and the test
// skips, the write-failure seam of the text module covering the same paths.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

class PetitDisque {
public:
    explicit PetitDisque(const QString& dossier, const char* options = "size=200k")
        : m_Dossier(QFile::encodeName(dossier)) {
        QDir().mkpath(dossier);
        m_Monté = ::mount("tmpfs", m_Dossier.constData(), "tmpfs", 0, options) == 0;
    }
    ~PetitDisque() {
        if (m_Monté) ::umount2(m_Dossier.constData(), MNT_DETACH);
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool fn_Monté() const { return m_Monté; }
    // Gives the disk another size (the organiser has freed some space), its files kept.
    bool fn_Agrandis(const char* options) const {
        return m_Monté && ::mount("tmpfs", m_Dossier.constData(), "tmpfs", MS_REMOUNT, options) == 0;
    }
    // Takes every free byte, down to the last page.
    void Remplis() const {
        const QByteArray chemin = m_Dossier + "/remplissage";
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return;
        const QByteArray bloc(4096, 'x');
        while (::write(fd, bloc.constData(), static_cast<size_t>(bloc.size())) > 0) {}
        while (::write(fd, "x", 1) > 0) {}
        ::close(fd);
    }

private:
    QByteArray m_Dossier;
    bool m_Monté = false;
};
