#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

// A Windows-style INI file: [Section] and Key=Value lines, CR LF line ends, sections and keys
// compared without regard to case, order and unknown lines kept on rewrite. Written as UTF-8,
// read as UTF-8 or, when the bytes are not valid UTF-8, as Windows-1252. The files hold keys and
// connection strings: they are written readable by their owner only (zv::privado).
class ArquivoIni {
public:
    explicit ArquivoIni(QString caminho);

    QString le(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    // Writes the value and saves the file at once (as the platform's INI routines do).
    // Throws zv::Erro when the file cannot be written.
    void grava(const QString& secao, const QString& chave, const QString& valor);
    bool existe() const;
    const QString& caminho() const { return m_caminho; }

private:
    void carrega();
    void salva() const;
    int achaSecao(const QString& secao) const;

    QString m_caminho;
    QStringList m_linhas;
};

} // namespace zv
