/*
 * Turns one worksheet of a zipped .xlsx package into maps from row and column to value and
 * formula. The public constructor does the work through a short-lived LeituraXlsx, which opens the
 * package, follows its relationships from the root to the workbook and on to the other parts, and
 * fills the reader's members directly. Shared strings and styles are loaded before the sheet,
 * because cells refer to both by index. Later lookups search the maps and no longer touch the
 * file. An error thrown on the way leaves the constructor, so no half-filled reader reaches the
 * caller.
 */
#include "platform/spreadsheet/LeitorXlsx.h"

#include "platform/spreadsheet/Celulas.h"
#include "platform/core/BibliotecaOpcional.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <minizip/unzip.h>
#include <optional>
#include <vector>

namespace zv::planilha {

namespace {

// minizip, loaded on the first spreadsheet read (only the import screens read one).
struct Minizip {
    // decltype takes only the signatures from the minizip header, so these fields need no
    // link-time reference to the library.
    decltype(&::unzOpen64) abre = nullptr;
    decltype(&::unzClose) fecha = nullptr;
    decltype(&::unzLocateFile) localiza = nullptr;
    decltype(&::unzOpenCurrentFile) abreParte = nullptr;
    decltype(&::unzReadCurrentFile) leParte = nullptr;
    decltype(&::unzCloseCurrentFile) fechaParte = nullptr;
    QString erro; // empty when loaded
};

Minizip carregaMinizip()
{
    // Static, so the library object outlives this call; the returned table holds addresses
    // resolved through it.
    static BibliotecaOpcional lib(QStringLiteral("minizip"), {QStringLiteral("1")}, QStringLiteral("arquivos compactados (minizip)"));
    Minizip m;
    lib.resolve("unzOpen64", m.abre);
    lib.resolve("unzClose", m.fecha);
    lib.resolve("unzLocateFile", m.localiza);
    lib.resolve("unzOpenCurrentFile", m.abreParte);
    lib.resolve("unzReadCurrentFile", m.leParte);
    lib.resolve("unzCloseCurrentFile", m.fechaParte);
    m.erro = lib.erro();
    return m;
}

const Minizip& minizip() { return BibliotecaOpcional::tabela<Minizip, carregaMinizip>(); }

// The parts of the zip package, read whole by name.
class Pacote {
public:
    explicit Pacote(const QString& arquivo)
        : m_arquivo(arquivo)
    {
        // A missing file and a file that is no zip get different messages. m_zip is still null at
        // either throw, so nothing stays open although the destructor does not run after a failed
        // constructor.
        if (!QFileInfo(arquivo).isFile())
            throw zv::Erro(QStringLiteral("Não foi possível abrir a planilha \"%1\".").arg(arquivo));
        m_zip = minizip().abre(QFile::encodeName(arquivo).constData());
        if (!m_zip)
            throw invalido();
    }
    ~Pacote()
    {
        if (m_zip)
            minizip().fecha(m_zip);
    }
    // A copy would hold the same handle and close it a second time.
    Pacote(const Pacote&) = delete;
    Pacote& operator=(const Pacote&) = delete;

    // A part's bytes; nothing when the package has no such part.
    std::optional<QByteArray> le(const QString& nome)
    {
        if (minizip().localiza(m_zip, nome.toUtf8().constData(), 2 /* case-insensitive */) != UNZ_OK)
            return std::nullopt;
        // localiza has made the found part the current one, and opening, reading and closing all
        // act on that one.
        if (minizip().abreParte(m_zip) != UNZ_OK)
            throw invalido();
        QByteArray dados;
        char bloco[65536];
        int lidos = 0;
        while ((lidos = minizip().leParte(m_zip, bloco, sizeof bloco)) > 0)
            dados.append(bloco, lidos);
        // Closing comes before the checks, so the part is closed even when reading failed. minizip
        // reports a checksum mismatch here, once the part was read to its end, so this result
        // counts too.
        const int fechou = minizip().fechaParte(m_zip);
        if (lidos < 0 || fechou != UNZ_OK)
            throw invalido();
        return dados;
    }

    zv::Erro invalido() const
    {
        return zv::Erro(QStringLiteral("O arquivo \"%1\" não é uma planilha do Excel (.xlsx) válida.").arg(m_arquivo));
    }

private:
    QString m_arquivo;
    unzFile m_zip = nullptr;
};

// Target of a relationship, as a part name of the package.
QString parteAlvo(const QString& pastaOrigem, const QString& alvo)
{
    // A leading slash counts from the package root: "/xl/styles.xml" gives "xl/styles.xml".
    if (alvo.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(alvo.mid(1));
    // Other targets count from the source part's folder: "xl" and "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml".
    return QDir::cleanPath(pastaOrigem.isEmpty() ? alvo : pastaOrigem + QLatin1Char('/') + alvo);
}

// Relationships of a part: id → part name, and type suffix → part name.
struct Relacoes {
    QHash<QString, QString> porId;
    // Relationships of the same type overwrite one another here, so worksheets, which share one
    // type, are looked up by id instead.
    QHash<QString, QString> porTipo; // last segment of the type ("officeDocument", "sharedStrings" …)
};

// Empty input gives empty maps, and the callers then fall back to the usual part names.
Relacoes leRelacoes(const QByteArray& xml, const QString& pastaOrigem)
{
    Relacoes r;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            const QString alvo = parteAlvo(pastaOrigem, a.value(QLatin1String("Target")).toString());
            r.porId.insert(a.value(QLatin1String("Id")).toString(), alvo);
            const QString tipo = a.value(QLatin1String("Type")).toString();
            r.porTipo.insert(tipo.section(QLatin1Char('/'), -1), alvo);
        }
    }
    return r;
}

// Text of a string item (<si> or <is>): every <t> outside the phonetic runs, joined.
QString leTextoRico(QXmlStreamReader& x, QLatin1String fim)
{
    // The reader stands on the item's opening tag and is left on its closing tag `fim`. Two runs
    // holding "Ab" and "c" give "Abc".
    QString texto;
    int foneticos = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++foneticos;
            else if (x.name() == QLatin1String("t") && foneticos == 0)
                texto += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --foneticos;
            else if (x.name() == fim)
                break;
        }
    }
    return texto;
}

// Whether a number format shows a date or time.
bool formatoDeData(int id, const QString& codigo)
{
    // Built-in formats may be stored by id alone, without a format code, so their date and time
    // ids must be known here.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (codigo.isEmpty())
        return false;
    // Collects the code without its quoted, bracketed and escaped characters, then looks for date
    // letters. Otherwise the d of "[Red]0.00" would turn a number into a date; here "0.00" is left
    // and the answer is false.
    QString limpo;
    bool aspas = false;
    bool colchete = false;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (aspas) {
            aspas = c != QLatin1Char('"');
        } else if (colchete) {
            colchete = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char('[')) {
            colchete = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is shown literally or used as padding
        } else {
            limpo += c.toLower();
        }
    }
    for (const QChar c : std::as_const(limpo))
        if (QStringView(u"dmyhs").contains(c))
            return true;
    return false;
}

// Splits the serial into whole days and a fraction of a day: 45000.5 gives 15/03/2023 at 12:00,
// and 45000 gives a QDate without a time.
QVariant dataDeSerial(double serial, bool base1904)
{
    if (serial < 0 || serial > 2958465.0) // beyond 31/12/9999 it is not a date
        return serial;
    double dias = std::floor(serial);
    const double fracao = serial - dias;
    // Day 1 is 01/01/1900, so counts below 60 start at 31/12/1899. From 60 on the start moves back
    // a day: 59 and 60 both give 28/02/1900, and 61 gives 01/03/1900.
    QDate data;
    if (base1904)
        data = QDate(1904, 1, 1).addDays(qint64(dias));
    else if (dias < 60) // the 1900 system counts a 29/02/1900 that never was
        data = QDate(1899, 12, 31).addDays(qint64(dias));
    else
        data = QDate(1899, 12, 30).addDays(qint64(dias));
    const qint64 ms = std::llround(fracao * 86400000.0);
    if (ms == 0)
        return data;
    // Rounding can reach a full day, as with a fraction of 0.999999999. QTime has no 24:00, so the
    // result is the next day.
    if (ms >= 86400000)
        return data.addDays(1);
    return QDateTime(data, QTime(0, 0).addMSecs(int(ms)));
}

} // namespace

// The reading itself, with access to the reader's cells.
class LeituraXlsx {
public:
    LeituraXlsx(LeitorXlsx& leitor, const QString& arquivo)
        : m_leitor(leitor)
        , m_arquivo(arquivo)
        , m_pacote(arquivo)
    {
    }

    void le(int planilha)
    {
        const Relacoes raiz = leRelacoes(m_pacote.le(QStringLiteral("_rels/.rels")).value_or(QByteArray()), {});
        const QString pastaTrabalho = raiz.porTipo.value(QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"));
        const auto livro = m_pacote.le(pastaTrabalho);
        if (!livro)
            throw m_pacote.invalido();
        // A part's relationships lie in a _rels folder beside it: "xl/workbook.xml" gives the
        // folder "xl" and the name "xl/_rels/workbook.xml.rels". A workbook at the package root
        // gives an empty folder and no leading slash.
        const QString pasta = pastaTrabalho.section(QLatin1Char('/'), 0, -2);
        const QString relsLivro = (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) + QStringLiteral("_rels/")
            + pastaTrabalho.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");
        const Relacoes rels = leRelacoes(m_pacote.le(relsLivro).value_or(QByteArray()), pasta);

        const QStringList ids = leLivro(*livro);
        // `planilha` counts from 0, the message from 1. This also catches a workbook without
        // sheets.
        if (planilha < 0 || planilha >= ids.size())
            throw zv::Erro(QStringLiteral("A planilha %1 não existe no arquivo \"%2\".").arg(planilha + 1).arg(m_arquivo));

        const QString prefixo = pasta.isEmpty() ? QString() : pasta + QLatin1Char('/');
        // Shared strings and styles may both be absent: without styles numbers stay plain numbers,
        // while a cell that refers to a missing text fails in leCelula.
        if (const auto ss = m_pacote.le(rels.porTipo.value(QStringLiteral("sharedStrings"), prefixo + QStringLiteral("sharedStrings.xml"))))
            leTextos(*ss);
        if (const auto est = m_pacote.le(rels.porTipo.value(QStringLiteral("styles"), prefixo + QStringLiteral("styles.xml"))))
            leEstilos(*est);

        // An id without a relationship falls back to the position: 0 gives
        // "xl/worksheets/sheet1.xml" for a workbook in "xl".
        const QString parte = rels.porId.value(ids[planilha],
                                               prefixo + QStringLiteral("worksheets/sheet%1.xml").arg(planilha + 1));
        const auto folha = m_pacote.le(parte);
        if (!folha)
            throw m_pacote.invalido();
        leFolha(*folha);
    }

private:
    // Must follow each reading loop: atEnd() is true after a parse error as well as at the real
    // end, so a cut-off part would otherwise pass for a short one.
    void confere(const QXmlStreamReader& x) const
    {
        if (x.hasError())
            throw zv::Erro(QStringLiteral("Erro ao ler a planilha \"%1\": %2").arg(m_arquivo, x.errorString()));
    }

    // Sheet names and relationship ids, in order; also the date system.
    QStringList leLivro(const QByteArray& xml)
    {
        QStringList ids;
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const auto v = x.attributes().value(QLatin1String("date1904"));
                m_base1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet")) {
                // The relationship id normally carries a namespace prefix ("r:id"), so it is
                // matched by local name, which "sheetId" does not share. An empty id is added too,
                // keeping `ids` in step with the sheet names.
                QString id;
                for (const auto& a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                m_leitor.m_planilhas << x.attributes().value(QLatin1String("name")).toString();
                ids << id;
            }
        }
        confere(x);
        return ids;
    }

    // Empty items are kept as well, because cells refer to texts by position and a gap would shift
    // the later ones.
    void leTextos(const QByteArray& xml)
    {
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                m_textos << leTextoRico(x, QLatin1String("si"));
        }
        confere(x);
    }

    void leEstilos(const QByteArray& xml)
    {
        QHash<int, QString> codigos;
        // xf elements also occur under cellStyleXfs, but a cell's style number counts those under
        // cellXfs, so the flag keeps the others out.
        bool emCellXfs = false;
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto a = x.attributes();
                if (x.name() == QLatin1String("numFmt"))
                    codigos.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                else if (x.name() == QLatin1String("cellXfs"))
                    emCellXfs = true;
                else if (emCellXfs && x.name() == QLatin1String("xf")) {
                    // Custom codes precede cellXfs in the styles part, so `codigos` is filled by
                    // now. An id without one gives an empty code and is judged by its number
                    // alone.
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    m_estiloData.push_back(formatoDeData(id, codigos.value(id)));
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                emCellXfs = false;
            }
        }
        confere(x);
    }

    void leFolha(const QByteArray& xml)
    {
        QXmlStreamReader x(xml);
        int linha = 0;
        int coluna = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("row")) {
                const auto r = x.attributes().value(QLatin1String("r"));
                // A row without a number follows the one before it: after row 5 comes row 6.
                linha = r.isEmpty() ? linha + 1 : r.toInt();
                coluna = 0;
            } else if (x.name() == QLatin1String("c")) {
                const auto a = x.attributes();
                const auto ref = a.value(QLatin1String("r"));
                // The default is the cell to the right of the last one, used when there is no
                // reference: after B3 comes C3.
                int l = linha;
                int c = coluna + 1;
                if (!ref.isEmpty() && !leReferencia(ref, l, c))
                    throw zv::Erro(QStringLiteral("Erro ao ler a planilha \"%1\": célula \"%2\" inválida.").arg(m_arquivo, ref.toString()));
                linha = l;
                coluna = c;
                // leCelula reads up to the cell's closing tag, so this loop goes on with the next
                // cell. A missing style attribute becomes 0, the first style.
                leCelula(x, l, c, a.value(QLatin1String("t")).toString(), a.value(QLatin1String("s")).toInt());
            }
        }
        confere(x);
    }

    void leCelula(QXmlStreamReader& x, int linha, int coluna, const QString& tipo, int estilo)
    {
        QString bruto;
        bool temValor = false;
        QString inline_;
        bool temInline = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("v")) {
                    bruto = x.readElementText();
                    temValor = true;
                } else if (x.name() == QLatin1String("is")) {
                    inline_ = leTextoRico(x, QLatin1String("is"));
                    temInline = true;
                } else if (x.name() == QLatin1String("f")) {
                    // Cells that share a formula may hold an empty element here and get no entry.
                    // Storing comes before the value is judged, so a formula without a cached
                    // result can still be looked up.
                    const QString f = x.readElementText();
                    if (!f.isEmpty())
                        m_leitor.m_formulas[LeitorXlsx::chave(linha, coluna)] = QLatin1Char('=') + f;
                } else {
                    x.skipCurrentElement(); // extensions
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                break;
            }
        }
        QVariant valor;
        if (tipo == QLatin1String("inlineStr")) {
            // Without an inline text `valor` stays invalid and nothing is stored below; an empty
            // text is valid and is stored.
            if (temInline)
                valor = inline_;
        } else if (!temValor) {
            return; // a cell with formatting only
        } else if (tipo == QLatin1String("s")) {
            // The raw text is an index from 0, so "3" means the fourth shared text. A bad index
            // stops the reading instead of leaving the cell wrong or empty.
            bool ok = false;
            const int i = bruto.toInt(&ok);
            if (!ok || i < 0 || i >= m_textos.size())
                throw zv::Erro(QStringLiteral("Erro ao ler a planilha \"%1\": texto compartilhado %2 inexistente.").arg(m_arquivo, bruto));
            valor = m_textos[i];
        } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
            valor = bruto;
        } else if (tipo == QLatin1String("b")) {
            valor = bruto.trimmed() == QLatin1String("1") || bruto.trimmed() == QLatin1String("true");
        } else if (tipo == QLatin1String("d")) {
            const QDateTime m = QDateTime::fromString(bruto, Qt::ISODateWithMs);
            // Midnight gives a plain QDate, as a whole serial does in dataDeSerial.
            valor = m.time() == QTime(0, 0) ? QVariant(m.date()) : QVariant(m);
        } else {
            bool ok = false;
            const double n = bruto.trimmed().toDouble(&ok);
            if (!ok)
                valor = bruto;
            else if (estilo >= 0 && estilo < int(m_estiloData.size()) && m_estiloData[estilo])
                valor = dataDeSerial(n, m_base1904);
            else
                valor = n;
        }
        if (!valor.isValid())
            return;
        // The limits grow only here, so a cell with formatting alone, or a formula without a
        // value, does not extend the sheet.
        m_leitor.m_celulas[LeitorXlsx::chave(linha, coluna)] = valor;
        m_leitor.m_ultimaLinha = std::max(m_leitor.m_ultimaLinha, linha);
        m_leitor.m_ultimaColuna = std::max(m_leitor.m_ultimaColuna, coluna);
    }

    LeitorXlsx& m_leitor;
    QString m_arquivo;
    Pacote m_pacote;
    QStringList m_textos;
    // One flag per cellXfs entry, in file order, so a cell's style number indexes it directly.
    std::vector<bool> m_estiloData;
    bool m_base1904 = false;
};

LeitorXlsx::LeitorXlsx(const QString& arquivo, int planilha)
{
    // The temporary ends with this statement, which closes the package and frees the shared texts
    // and style flags.
    LeituraXlsx(*this, arquivo).le(planilha);
}

QString LeitorXlsx::formula(int linha, int coluna) const
{
    const auto it = m_formulas.find(chave(linha, coluna));
    return it == m_formulas.end() ? QString() : it->second;
}

QVariant LeitorXlsx::valor(int linha, int coluna) const
{
    // A key keeps the column in its lower 16 bits, so a larger one would run into the row: row 2,
    // column 65537 would share the key of row 3, column 1.
    if (linha < 1 || coluna < 1 || coluna > 0xFFFF)
        return {};
    const auto it = m_celulas.find(chave(linha, coluna));
    return it == m_celulas.end() ? QVariant() : it->second;
}

QString LeitorXlsx::texto(int linha, int coluna) const
{
    return textoValor(valor(linha, coluna));
}

} // namespace zv::planilha
