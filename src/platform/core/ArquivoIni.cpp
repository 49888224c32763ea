/*
 * Keeps an INI file in memory as a list of text lines and edits single lines of it, so comments
 * and unknown lines survive a save. Construction loads the lines, and le() answers from that copy
 * without touching the disk. A change made by another writer is therefore unseen until the next
 * grava(), which reloads, replaces or inserts one line and rewrites the whole file.
 */
#include "platform/core/ArquivoIni.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zv {
namespace {

QString nomeSecao(const QString& linha)
{
    const QString t = linha.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// Tells a header from a plain line, which nomeSecao() alone cannot: "[]" and "a=1" both give it an
// empty name.
bool ehSecao(const QString& linha)
{
    const QString t = linha.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

} // namespace

ArquivoIni::ArquivoIni(QString caminho)
    : m_caminho(std::move(caminho))
{
    carrega();
}

bool ArquivoIni::existe() const { return QFileInfo::exists(m_caminho); }

void ArquivoIni::carrega()
{
    m_linhas.clear();
    QFile f(m_caminho);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    QString texto = win1252::decodificaUtf8OuWin1252(bytes);
    // A byte order mark left in place would hide a header on the first line, which must start with
    // "[".
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_linhas = texto.split(QLatin1Char('\n'));
    // A final line end makes split() add an empty last item; kept, it would become one more blank
    // line on every save.
    while (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
}

// Answers the index of the first matching header, so a repeated section further down is neither
// read nor changed.
int ArquivoIni::achaSecao(const QString& secao) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas[i]) && nomeSecao(m_linhas[i]).compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ArquivoIni::le(const QString& secao, const QString& chave, const QString& padrao) const
{
    const int s = achaSecao(secao);
    if (s < 0)
        return padrao;
    for (int i = s + 1; i < m_linhas.size() && !ehSecao(m_linhas[i]); ++i) {
        const int igual = m_linhas[i].indexOf(QLatin1Char('='));
        // Above zero, not merely found: a line starting with "=" has no key. The value keeps its
        // spaces, only the key is trimmed.
        if (igual > 0 && m_linhas[i].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return m_linhas[i].mid(igual + 1);
    }
    return padrao;
}

void ArquivoIni::grava(const QString& secao, const QString& chave, const QString& valor)
{
    carrega(); // another writer may have changed the file since it was read
    const QString nova = chave + QLatin1Char('=') + valor;
    int s = achaSecao(secao);
    if (s < 0) {
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas << QString();
        m_linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
        salva();
        return;
    }
    int fim = s + 1;
    for (; fim < m_linhas.size() && !ehSecao(m_linhas[fim]); ++fim) {
        const int igual = m_linhas[fim].indexOf(QLatin1Char('='));
        if (igual > 0 && m_linhas[fim].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            m_linhas[fim] = nova;
            salva();
            return;
        }
    }
    // New key: after the last non-empty line of the section.
    int pos = fim;
    // Blank lines before the next header stay there: with "[A]", "x=1", "", "[B]" the position
    // goes from 3 back to 2. Stopping at s + 1 keeps the key below its own header.
    while (pos > s + 1 && m_linhas[pos - 1].trimmed().isEmpty())
        --pos;
    m_linhas.insert(pos, nova);
    salva();
}

void ArquivoIni::salva() const
{
    // The file exists private first: the writer then makes its new copy with the same mode 0600,
    // so neither the old nor the new content is readable by others at any moment.
    privado::garante(m_caminho);
    // QSaveFile writes to a temporary file and replaces the target in commit(), which also reports
    // an earlier failed write.
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_caminho));
    QByteArray saida;
    for (const QString& l : m_linhas)
        saida += l.toUtf8() + "\r\n";
    f.write(saida);
    if (!f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_caminho));
}

} // namespace zv
