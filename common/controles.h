#pragma once
// Naming the controls of a window: each control carries the name the program gives it (tests find it
// by that name) and an accessible name, its caption as a person reads it.
#include <QString>
#include <QVariant>

// A caption without its access-key marks: "&Générer" reads "Générer", "&&" stays one "&".
inline QString fn_SansEsperluette(QString texte) {
    return texte.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Sets the control's object name and accessible name; without an accessible name given, its caption
// (the "text" property) stands for it.
template <class W>
W* fn_Nommé(W* contrôle, const QString& nom, const QString& accessible = {}) {
    contrôle->setObjectName(nom);
    contrôle->setAccessibleName(accessible.isEmpty() ? fn_SansEsperluette(contrôle->property("text").toString())
                                                     : accessible);
    return contrôle;
}
