/*
 * Decodes the public key and the signature file, compares their key ids, then checks two Ed25519
 * signatures with libsodium: one over the archive or its hash, one over the first signature
 * followed by the trusted comment. The first check that fails sets the state and ends the run, so
 * the order of the checks decides which reason is reported. The comment is searched for the
 * archive's name only once both signatures hold, because until then its text proves nothing.
 */
#include "updater/signature.h"

#include <sodium.h>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {

// Bytes of the key id, which follows the two-letter algorithm mark in both the key and the
// signature.
constexpr qsizetype k_Identifiant = 8;

// Decoding is strict: one bad character gives an empty array, which the callers' size checks then
// refuse.
QByteArray fn_Base64(const QByteArray& texte) {
    const auto r = QByteArray::fromBase64Encoding(texte.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return r ? r.decoded : QByteArray();
}

bool fn_Vérifie(const unsigned char* signature, const QByteArray& message, const unsigned char* clé) {
    return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()), clé) == 0;
}

// BLAKE2b-512 of the whole file, read in pieces.
bool fn_Empreinte(QFile& f, QByteArray& empreinte) {
    crypto_generichash_state état;
    // No key and the maximum length of 64 bytes give plain BLAKE2b-512. The length takes part in
    // the hash, so a shorter one would give a different digest, not a cut one.
    crypto_generichash_init(&état, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray morceau(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(morceau.data(), morceau.size());
        // A read error must not pass for the end of the file, or the hash of a partial archive
        // would be compared.
        if (n < 0) return false;
        if (n == 0) break;
        crypto_generichash_update(&état, reinterpret_cast<const unsigned char*>(morceau.constData()),
                                  static_cast<unsigned long long>(n));
    }
    empreinte.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash_final(&état, reinterpret_cast<unsigned char*>(empreinte.data()), crypto_generichash_BYTES_MAX);
    return true;
}

}  // namespace

bool fn_CléPubliqueLisible(const QString& cléPublique) {
    const QByteArray clé = fn_Base64(cléPublique.toLatin1());
    // 2 + 8 + 32 = 42 bytes once decoded.
    return clé.size() == 2 + k_Identifiant + crypto_sign_PUBLICKEYBYTES && clé.startsWith("Ed");
}

VérificationSignature fn_VérifieSignature(const QString& archive, const QString& cléPublique) {
    VérificationSignature v;
    // sodium_init returns 1 when it was already initialised, so only a negative result is a
    // failure; the default state, Invalide, then refuses the archive.
    if (sodium_init() < 0) return v;
    // Public key: "Ed", key id, 32 bytes of key.
    const QByteArray clé = fn_Base64(cléPublique.toLatin1());
    if (!fn_CléPubliqueLisible(cléPublique)) {
        v.état = ÉtatSignature::CléIllisible;
        return v;
    }
    QFile fichierSignature(archive + QStringLiteral(".minisig"));
    if (!fichierSignature.exists()) {
        v.état = ÉtatSignature::SignatureAbsente;
        return v;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (!fichierSignature.open(QIODevice::ReadOnly) || fichierSignature.size() > 64 * 1024) {
        v.état = ÉtatSignature::SignatureIllisible;
        return v;
    }
    QList<QByteArray> lignes = fichierSignature.readAll().split('\n');
    // The base64 lines are trimmed when decoded, but the trusted comment is verified byte for
    // byte: a CR left at its end would make the global signature fail.
    for (QByteArray& l : lignes)
        if (l.endsWith('\r')) l.chop(1);
    const QByteArray préfixeCommentaire("trusted comment: ");
    // A final line break adds a fifth, empty element, hence "fewer than 4" and not "other than 4".
    if (lignes.size() < 4 || !lignes[0].startsWith("untrusted comment:") || !lignes[2].startsWith(préfixeCommentaire)) {
        v.état = ÉtatSignature::SignatureIllisible;
        return v;
    }
    const QByteArray signature = fn_Base64(lignes[1]);
    const QByteArray globale = fn_Base64(lignes[3]);
    const QByteArray commentaire = lignes[2].mid(préfixeCommentaire.size());
    // 2 + 8 + 64 = 74 bytes for the signature, 64 for the global one. These sizes must be settled
    // before the pointers below step over the first 10 bytes.
    if (signature.size() != 2 + k_Identifiant + crypto_sign_BYTES || globale.size() != crypto_sign_BYTES ||
        (!signature.startsWith("Ed") && !signature.startsWith("ED"))) {
        v.état = ÉtatSignature::SignatureIllisible;
        return v;
    }
    // The id is only a label and proves nothing by itself; comparing it lets a foreign key be
    // reported as such instead of as a modified archive.
    if (signature.mid(2, k_Identifiant) != clé.mid(2, k_Identifiant)) {
        v.état = ÉtatSignature::AutreClé;
        return v;
    }
    const auto* octetsClé = reinterpret_cast<const unsigned char*>(clé.constData()) + 2 + k_Identifiant;
    const auto* octetsSignature = reinterpret_cast<const unsigned char*>(signature.constData()) + 2 + k_Identifiant;
    QFile fichier(archive);
    if (!fichier.open(QIODevice::ReadOnly)) {
        v.état = ÉtatSignature::ArchiveIllisible;
        return v;
    }
    QByteArray message;
    // In the hashed form the signed message is the 64-byte digest, so memory use does not grow
    // with the archive.
    if (signature.startsWith("ED")) {
        if (!fn_Empreinte(fichier, message)) {
            v.état = ÉtatSignature::ArchiveIllisible;
            return v;
        }
    } else {
        if (fichier.size() > k_TailleMaxAncienneForme) {
            v.état = ÉtatSignature::AncienneFormeTropGrosse;
            return v;
        }
        message = fichier.readAll();
        // readAll has no failure result of its own; without this test a partial read would be
        // reported as a false signature.
        if (fichier.error() != QFileDevice::NoError) {
            v.état = ÉtatSignature::ArchiveIllisible;
            return v;
        }
    }
    if (!fn_Vérifie(octetsSignature, message, octetsClé)) {
        v.état = ÉtatSignature::Invalide;
        return v;
    }
    // The trusted comment is signed together with the file's signature.
    const QByteArray signéGlobal = signature.mid(2 + k_Identifiant) + commentaire;
    if (!fn_Vérifie(reinterpret_cast<const unsigned char*>(globale.constData()), signéGlobal, octetsClé)) {
        v.état = ÉtatSignature::CommentaireAltéré;
        return v;
    }
    // Filled as soon as both signatures hold, so it is also there when the name check below
    // refuses the archive.
    v.commentaire = QString::fromUtf8(commentaire);
    v.état = fn_CommentaireNommeArchive(v.commentaire, QFileInfo(archive).fileName()) ? ÉtatSignature::Valide
                                                                                      : ÉtatSignature::AutreArchive;
    return v;
}

bool fn_CommentaireNommeArchive(const QString& commentaire, const QString& nom) {
    if (nom.isEmpty()) return false;
    // minisign writes its fields separated by tabs ("timestamp:…<TAB>file:NAME<TAB>hashed"); a name
    // may hold spaces.
    int champsFichier = 0;
    bool nommée = false;
    for (const QString& champ : commentaire.split(u'\t')) {
        if (!champ.startsWith(QStringLiteral("file:"))) continue;
        ++champsFichier;
        // The comparison is exact, case included. "timestamp:1<TAB>file:E-12.zip<TAB>hashed" names
        // E-12.zip; a second "file:" field would bring the count to 2 and refuse it, whatever its
        // name.
        nommée = champ.mid(5) == nom;
    }
    return champsFichier == 1 && nommée;
}

QString fn_TexteÉtatSignature(ÉtatSignature état) {
    switch (état) {
        case ÉtatSignature::Valide: return QStringLiteral("signature valide");
        case ÉtatSignature::CléIllisible:
            return QStringLiteral("la clé publique de l'éditeur manque ou est illisible dans les réglages");
        case ÉtatSignature::SignatureAbsente: return QStringLiteral("signature absente");
        case ÉtatSignature::SignatureIllisible: return QStringLiteral("signature illisible");
        case ÉtatSignature::AutreClé: return QStringLiteral("signée avec une autre clé que celle de l'éditeur");
        case ÉtatSignature::Invalide:
            return QStringLiteral("signature fausse : l'archive a été modifiée ou ne vient pas de l'éditeur");
        case ÉtatSignature::CommentaireAltéré: return QStringLiteral("commentaire signé modifié");
        case ÉtatSignature::AutreArchive:
            return QStringLiteral(
                "signée pour une autre archive, son commentaire signé ne porte pas « file: » suivi de "
                "son nom");
        case ÉtatSignature::ArchiveIllisible: return QStringLiteral("archive illisible");
        case ÉtatSignature::AncienneFormeTropGrosse:
            return QStringLiteral(
                "signature de l'ancienne forme (minisign -l) sur une archive de plus de 512 Mo : "
                "l'éditeur doit la signer sans -l");
    }
    return {};
}
