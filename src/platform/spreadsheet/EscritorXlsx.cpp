/*
 * Writes an .xlsx workbook through libxlsxwriter, whose functions are reached by a table of
 * pointers filled at run time. The constructor opens the workbook, the escreve overloads choose
 * the cell type from the value, and fecha writes the file. Rows and columns count from 1 here and
 * from 0 in the library, so each call subtracts 1. Writing also records how wide each column's
 * text is, which ajustaColunas later turns into column widths. Formats are created on first use
 * and shared between cells.
 */
#include "platform/spreadsheet/EscritorXlsx.h"

#include "platform/core/BibliotecaOpcional.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <vector>
#include <xlsxwriter.h>

namespace {

// libxlsxwriter, loaded on the first workbook written (only the exports write one).
#define ZV_FUNCOES_XLSX(F) \
    F(format_set_align) \
    F(format_set_bg_color) \
    F(format_set_bold) \
    F(format_set_border) \
    F(format_set_border_color) \
    F(format_set_font_color) \
    F(format_set_font_size) \
    F(format_set_italic) \
    F(format_set_num_format) \
    F(format_set_pattern) \
    F(lxw_strerror) \
    F(lxw_workbook_free) \
    F(workbook_add_format) \
    F(workbook_add_worksheet) \
    F(workbook_close) \
    F(workbook_new_opt) \
    F(worksheet_add_table) \
    F(worksheet_set_column) \
    F(worksheet_write_blank) \
    F(worksheet_write_boolean) \
    F(worksheet_write_datetime) \
    F(worksheet_write_formula_num) \
    F(worksheet_write_number) \
    F(worksheet_write_string)

// One pointer per name in the list above, with the same name and type as the library's function. A
// function used below has to be in that list, or it has no member here.
struct Xlsx {
// For workbook_close this declares a pointer of the type of ::workbook_close, so a call through
// the table is checked against the library's header.
#define ZV_PONTEIRO_XLSX(f) decltype(&::f) f = nullptr;
    ZV_FUNCOES_XLSX(ZV_PONTEIRO_XLSX)
#undef ZV_PONTEIRO_XLSX
    QString erro; // empty when loaded
};

Xlsx carregaXlsx()
{
    // Static because the pointers copied into the table lead into this library, which has to stay
    // loaded as long as they are used.
    static zv::BibliotecaOpcional lib(QStringLiteral("xlsxwriter"), {QStringLiteral("4")}, QStringLiteral("planilhas do Excel (libxlsxwriter)"));
    Xlsx x;
#define ZV_RESOLVE_XLSX(f) lib.resolve(#f, x.f);
    ZV_FUNCOES_XLSX(ZV_RESOLVE_XLSX)
#undef ZV_RESOLVE_XLSX
    x.erro = lib.erro();
    return x;
}
#undef ZV_FUNCOES_XLSX

const Xlsx& xlsx() { return zv::BibliotecaOpcional::tabela<Xlsx, carregaXlsx>(); }

} // namespace

namespace zv::planilha {

// With memoriaConstante the library writes a row out once a later one begins, so cells must come
// in row order, and it does not support tables in that mode.
EscritorXlsx::EscritorXlsx(const QString& arquivo, bool memoriaConstante)
    : m_arquivo(arquivo)
{
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = memoriaConstante ? LXW_TRUE : LXW_FALSE;
    m_livro = xlsx().workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
    if (!m_livro)
        throw zv::Erro(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(arquivo));
    // Dates are stored as numbers and would show as such without a date format; these two serve
    // when the caller gives none.
    m_formatoData = xlsx().workbook_add_format(m_livro);
    xlsx().format_set_num_format(m_formatoData, "dd/mm/yyyy");
    m_formatoMomento = xlsx().workbook_add_format(m_livro);
    xlsx().format_set_num_format(m_formatoMomento, "dd/mm/yyyy hh:mm:ss");
    m_negrito = xlsx().workbook_add_format(m_livro);
    xlsx().format_set_bold(m_negrito);
}

EscritorXlsx::~EscritorXlsx()
{
    // Without fecha() (an error on the way) nothing is written: no half-made file is left.
    if (m_livro)
        xlsx().lxw_workbook_free(m_livro);
}

// operacao completes the sentence "Erro ao ... a planilha", as "gravar" does.
void EscritorXlsx::confere(int erro, const char* operacao) const
{
    if (erro != LXW_NO_ERROR)
        throw zv::Erro(QStringLiteral("Erro ao %1 a planilha \"%2\": %3")
                           .arg(QString::fromUtf8(operacao), m_arquivo,
                                QString::fromUtf8(xlsx().lxw_strerror(static_cast<lxw_error>(erro)))));
}

void EscritorXlsx::novaPlanilha(const QString& nome)
{
    // An unnamed sheet is numbered after those already created, so the first is "Planilha1".
    const QString n = nome.isEmpty() ? QStringLiteral("Planilha%1").arg(m_planilhas + 1) : nome;
    m_planilha = xlsx().workbook_add_worksheet(m_livro, n.toUtf8().constData());
    if (!m_planilha)
        throw zv::Erro(QStringLiteral("Nome de planilha inválido ou repetido: \"%1\".").arg(n));
    ++m_planilhas;
}

// A caller that never names a sheet gets one on its first write.
lxw_worksheet* EscritorXlsx::planilha()
{
    if (!m_planilha)
        novaPlanilha();
    return m_planilha;
}

void EscritorXlsx::escreve(int linha, int coluna, const QVariant& valor)
{
    // The cast selects the overload that takes a library format. A write that fails throws, so
    // mede does not run for it.
    escreve(linha, coluna, valor, static_cast<lxw_format*>(nullptr));
    mede(coluna, valor, {});
}

void EscritorXlsx::escreve(int linha, int coluna, const QVariant& valor, const QString& formato)
{
    // The parameter hides the method of the same name, hence this->.
    escreve(linha, coluna, valor, this->formato(formato));
    mede(coluna, valor, formato);
}

// A style that sets nothing gets no format of its own. A font size of 0 or less counts as not set.
bool EstiloCelula::vazio() const
{
    return formato.isEmpty() && !fundo.isValid() && !fonte.isValid() && tamanhoFonte <= 0 && !negrito && !italico
           && alinhamento == Padrao && !borda;
}

void EscritorXlsx::escreve(int linha, int coluna, const QVariant& valor, const EstiloCelula& estilo)
{
    lxw_format* f = formato(estilo);
    // The final overload skips empty values, which would lose the background or border of a styled
    // empty cell, so a formatted blank is written here. This path needs its own check of the
    // address and leaves the column's width alone.
    if (f && (!valor.isValid() || valor.isNull())) {
        if (linha < 1 || coluna < 1)
            throw zv::Erro(QStringLiteral("Célula inválida na planilha \"%1\".").arg(m_arquivo));
        confere(xlsx().worksheet_write_blank(planilha(), lxw_row_t(linha - 1), lxw_col_t(coluna - 1), f), "escrever em");
        return;
    }
    escreve(linha, coluna, valor, f);
    mede(coluna, valor, estilo.formato);
}

void EscritorXlsx::escreveFormula(int linha, int coluna, const QString& formula, double resultado,
                                   const EstiloCelula& estilo)
{
    if (linha < 1 || coluna < 1)
        throw zv::Erro(QStringLiteral("Célula inválida na planilha \"%1\".").arg(m_arquivo));
    // The library does not calculate formulas: resultado is stored beside the formula, for
    // programs that show the file without recalculating it.
    confere(xlsx().worksheet_write_formula_num(planilha(), lxw_row_t(linha - 1), lxw_col_t(coluna - 1),
                                        formula.toUtf8().constData(), formato(estilo), resultado),
            "escrever em");
    mede(coluna, resultado, estilo.formato);
}

void EscritorXlsx::tabela(int primeiraLinha, int primeiraColuna, int ultimaLinha, int ultimaColuna, const QStringList& cabecalhos,
                          int estilo, int numero)
{
    if (primeiraLinha < 1 || primeiraColuna < 1 || ultimaLinha < primeiraLinha || ultimaColuna < primeiraColuna)
        throw zv::Erro(QStringLiteral("Tabela inválida na planilha \"%1\".").arg(m_arquivo));
    // Owns the UTF-8 bytes that the column headers point into, so it must live until the table is
    // added.
    std::vector<QByteArray> textos;
    for (const QString& c : cabecalhos)
        textos.push_back(c.toUtf8());
    // Sized once before any address is taken; growing it later would invalidate the pointers.
    std::vector<lxw_table_column> colunas(textos.size());
    std::vector<lxw_table_column*> ponteiros;
    for (size_t i = 0; i < textos.size(); ++i) {
        colunas[i] = {};
        colunas[i].header = textos[i].data();
        ponteiros.push_back(&colunas[i]);
    }
    // The library reads the list up to a null pointer.
    ponteiros.push_back(nullptr);
    lxw_table_options opcoes = {};
    // 1 is light, 3 is dark and any other value medium.
    opcoes.style_type = static_cast<uint8_t>(estilo == 1 ? LXW_TABLE_STYLE_TYPE_LIGHT
                                             : estilo == 3 ? LXW_TABLE_STYLE_TYPE_DARK
                                                           : LXW_TABLE_STYLE_TYPE_MEDIUM);
    opcoes.style_type_number = static_cast<uint8_t>(numero);
    // Without headings the library gives the columns its default names.
    opcoes.columns = textos.empty() ? nullptr : ponteiros.data();
    confere(xlsx().worksheet_add_table(planilha(), lxw_row_t(primeiraLinha - 1), lxw_col_t(primeiraColuna - 1), lxw_row_t(ultimaLinha - 1),
                                lxw_col_t(ultimaColuna - 1), &opcoes),
            "escrever em");
}

void EscritorXlsx::escreveNegrito(int linha, int coluna, const QString& texto)
{
    escreve(linha, coluna, texto, m_negrito);
    mede(coluna, texto, {});
}

lxw_format* EscritorXlsx::formato(const QString& codigo)
{
    if (codigo.isEmpty())
        return nullptr;
    // A reference into the map: a new code makes an empty slot, which is filled below, so each
    // code creates one format however many cells use it. The workbook owns the formats.
    lxw_format*& f = m_formatos[codigo];
    if (!f) {
        f = xlsx().workbook_add_format(m_livro);
        xlsx().format_set_num_format(f, codigo.toUtf8().constData());
    }
    return f;
}

lxw_format* EscritorXlsx::formato(const EstiloCelula& e)
{
    if (e.vazio())
        return nullptr;
    // The key holds every field that shapes the format. A field added to EstiloCelula needs a
    // place here, in vazio and in the settings below, or two different styles would share one
    // format.
    const QString chave = QStringLiteral("%1|%2|%3|%4%5|%6|%7|%8")
                              .arg(e.formato, e.fundo.isValid() ? e.fundo.name() : QString())
                              .arg(e.tamanhoFonte)
                              .arg(int(e.negrito))
                              .arg(int(e.italico))
                              .arg(int(e.alinhamento))
                              .arg(int(e.borda))
                              .arg(e.fonte.isValid() ? e.fonte.name() : QString());
    lxw_format*& f = m_estilos[chave];
    if (f)
        return f;
    f = xlsx().workbook_add_format(m_livro);
    if (!e.formato.isEmpty())
        xlsx().format_set_num_format(f, e.formato.toUtf8().constData());
    if (e.fundo.isValid()) {
        // The background colour shows only with a fill pattern.
        xlsx().format_set_pattern(f, LXW_PATTERN_SOLID);
        // rgb() carries the opacity in its top byte and the library wants 0xRRGGBB: opaque red,
        // 0xFFFF0000, becomes 0xFF0000.
        xlsx().format_set_bg_color(f, lxw_color_t(e.fundo.rgb() & 0xFFFFFF));
    }
    if (e.fonte.isValid())
        xlsx().format_set_font_color(f, lxw_color_t(e.fonte.rgb() & 0xFFFFFF));
    if (e.tamanhoFonte > 0)
        xlsx().format_set_font_size(f, e.tamanhoFonte);
    if (e.negrito)
        xlsx().format_set_bold(f);
    if (e.italico)
        xlsx().format_set_italic(f);
    switch (e.alinhamento) {
    case EstiloCelula::Esquerda:
        xlsx().format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case EstiloCelula::Centro:
        xlsx().format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case EstiloCelula::Direita:
        xlsx().format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    case EstiloCelula::Padrao:
        break;
    }
    if (e.borda) {
        xlsx().format_set_border(f, LXW_BORDER_THIN);
        xlsx().format_set_border_color(f, LXW_COLOR_BLACK);
    }
    return f;
}

// The width a value takes in its column: a number by the decimals of its format, a date or a
// moment by its display, anything else by its text.
void EscritorXlsx::mede(int coluna, const QVariant& valor, const QString& formato)
{
    if (coluna < 1 || !valor.isValid() || valor.isNull())
        return;
    int largura = 0;
    switch (valor.typeId()) {
    case QMetaType::QDate:
        // The length of "dd/mm/yyyy"; with the time it is 19.
        largura = 10;
        break;
    case QMetaType::QDateTime:
        largura = 19;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const int ponto = formato.indexOf(QLatin1Char('.'));
        // The characters after the point give the decimals: "#,##0.00" has 8 characters with the
        // point at 5, so 8 - 5 - 1 = 2, and 1234.5 measures as "1234.50", 7 wide.
        const int casas = ponto < 0 ? 0 : int(formato.size()) - ponto - 1;
        largura = int(QString::number(valor.toDouble(), 'f', casas).size());
        break;
    }
    default:
        largura = valor.metaType() == QMetaType::fromType<zv::Currency>()
                      ? int(QString::number(valor.value<zv::Currency>().paraDouble(), 'f', 2).size())
                      : int(valor.toString().size());
        break;
    }
    // The column number is the index itself, so place 0 stays unused and the list needs coluna + 1
    // places.
    if (coluna >= int(m_larguras.size()))
        m_larguras.resize(coluna + 1, 0);
    m_larguras[coluna] = std::max(m_larguras[coluna], largura);
}

// Call it after the cells are written and before fecha, since it knows only what mede has
// recorded. Columns with nothing measured keep their default width.
void EscritorXlsx::ajustaColunas()
{
    for (int c = 1; c < int(m_larguras.size()); ++c)
        if (m_larguras[c] > 0)
            larguraColuna(c, std::min(m_larguras[c], 80) + 2);
}

void EscritorXlsx::larguraColuna(int coluna, double largura)
{
    if (coluna < 1)
        throw zv::Erro(QStringLiteral("Coluna inválida na planilha \"%1\".").arg(m_arquivo));
    confere(xlsx().worksheet_set_column(planilha(), lxw_col_t(coluna - 1), lxw_col_t(coluna - 1), largura, nullptr),
            "formatar");
}

// The other overloads end here. An empty value writes nothing and is not an error, whatever its
// address.
void EscritorXlsx::escreve(int linha, int coluna, const QVariant& valor, lxw_format* formato)
{
    if (!valor.isValid() || valor.isNull())
        return;
    if (linha < 1 || coluna < 1)
        throw zv::Erro(QStringLiteral("Célula inválida na planilha \"%1\".").arg(m_arquivo));
    lxw_worksheet* p = planilha();
    const lxw_row_t l = lxw_row_t(linha - 1);
    const lxw_col_t c = lxw_col_t(coluna - 1);
    int erro = LXW_NO_ERROR;
    // Currency is not a built-in Qt type, so the switch has no case for it; it would fall to the
    // default and be written as text instead of a number.
    if (valor.metaType() == QMetaType::fromType<zv::Currency>()) {
        erro = xlsx().worksheet_write_number(p, l, c, valor.value<zv::Currency>().paraDouble(), formato);
    } else {
        switch (valor.typeId()) {
        case QMetaType::Bool:
            erro = xlsx().worksheet_write_boolean(p, l, c, valor.toBool() ? 1 : 0, formato);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float:
            erro = xlsx().worksheet_write_number(p, l, c, valor.toDouble(), formato);
            break;
        case QMetaType::QDate: {
            const QDate d = valor.toDate();
            lxw_datetime m{d.year(), d.month(), d.day(), 0, 0, 0.0};
            // The caller's format wins over the default one.
            erro = xlsx().worksheet_write_datetime(p, l, c, &m, formato ? formato : m_formatoData);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dm = valor.toDateTime();
            const QDate d = dm.date();
            const QTime t = dm.time();
            // Milliseconds go in as a fraction of the second: 30 s and 250 ms become 30.25.
            lxw_datetime m{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            erro = xlsx().worksheet_write_datetime(p, l, c, &m, formato ? formato : m_formatoMomento);
            break;
        }
        default:
            // Anything else goes in as text; the UTF-8 copy lives until the call returns.
            erro = xlsx().worksheet_write_string(p, l, c, valor.toString().toUtf8().constData(), formato);
            break;
        }
    }
    confere(erro, "escrever em");
}

// A second call does nothing. The sheet and the formats go away with the workbook, so no cell may
// be written afterwards.
void EscritorXlsx::fecha()
{
    if (!m_livro)
        return;
    if (!m_planilha)
        novaPlanilha(); // a workbook needs one sheet
    lxw_workbook* livro = m_livro;
    // workbook_close frees the workbook even when it fails. Clearing the member first keeps the
    // destructor from freeing it again when confere throws.
    m_livro = nullptr;
    confere(xlsx().workbook_close(livro), "gravar");
}

} // namespace zv::planilha
