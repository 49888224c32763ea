/*
 * Serves the monthly-average buying aid with month heads, the sentence that tells the filter, the
 * suggestion cell and a workbook export. The first three functions only turn their arguments into
 * text and share no state. The export draws its records from a query the caller has already run
 * and writes them out one at a time, using the query up.
 */
#include "stock/analises/MediaMensal.h"

#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/EscritorXlsx.h"

namespace zv::estoque {

QStringList mesesMediaMensal(const QDate& base)
{
    QStringList r;
    // Counting k down from 3 gives the oldest month first. A base in January 2024 gives October,
    // November and December of 2023. addMonths shortens a day that the target month lacks, so 31
    // May less three months is 29 February 2024 and no month is skipped.
    for (int k = 3; k >= 1; --k)
        r << NomeMes(base.addMonths(-k).month()).left(3).toUpper();
    return r;
}

QString linhaFiltroMediaMensal(const FiltroMediaMensal& f)
{
    QString s;
    if (!f.fornecedor.isEmpty())
        s += QStringLiteral("Fornecedor: ") + f.fornecedor + QStringLiteral(", ") + f.formaPagamento + QStringLiteral(", ")
             + QStringLiteral("Frete: ") + f.frete + QStringLiteral(", ");
    s += f.somenteAtivos ? QStringLiteral("Somente produtos ativos, ") : QStringLiteral("Produtos ativos e inativos, ");
    s += f.grupo.isEmpty() ? QStringLiteral("Todos Grupos, ") : QStringLiteral("Grupo: ") + f.grupo + QStringLiteral(", ");
    s += f.subgrupo.isEmpty() ? QStringLiteral("Todos SubGrupos, ") : QStringLiteral("SubGrupo: ") + f.subgrupo + QStringLiteral(", ");
    s += f.produto.isEmpty() ? QStringLiteral("Todos Produtos ") : QStringLiteral("Produto: ") + f.produto + QStringLiteral(", ");
    return s;
}

QString sugestaoMediaMensal(double tres, double dois, double um, double atual, double sugestao)
{
    // Sales of 0, 0, 2 and 0 with a suggestion of 0 still show a zero, while four empty months
    // blank the cell whatever the suggestion is.
    if (tres + dois + um + atual > 0 && sugestao >= 0)
        return zv::formataNumero(sugestao, 2, false);
    return {};
}

int exportaMediaMensal(zv::db::Consulta& consulta, const QString& arquivo)
{
    static const char* const campos[] = {"CODIGO",        "DESCRICAO",    "TRES_MESES_ATRAS", "DOIS_MESES_ATRAS",
                                         "UM_MES_ATRAS",  "MES_ATUAL",    "MEDIA_VENDAS",     "ESTOQUE_ATUAL",
                                         "MARGEM_REAL",   "PRECO_COMPRA", "PRECO_VENDA",      "cdSubGrupo",
                                         "nmSubGrupo",    "SUGESTAO",     "DTCOMPRA",         "QTD_ULTIMA_COMPRA"};
    // Where each exported field comes from in the query (the last entry date is dtCompra there).
    static const char* const colunas[] = {"CODIGO",        "DESCRICAO",    "TRES_MESES_ATRAS", "DOIS_MESES_ATRAS",
                                          "UM_MES_ATRAS",  "MES_ATUAL",    "MEDIA_VENDAS",     "ESTOQUE_ATUAL",
                                          "MARGEM_REAL",   "PRECO_COMPRA", "PRECO_VENDA",      "cdSubGrupo",
                                          "nmSubGrupo",    "SUGESTAO",     "dtCompra",         "QTD_ULTIMA_COMPRA"};
    constexpr int N = 16;
    // Positions in campos and colunas, counted from 0: code, description, subgroup code, subgroup
    // name and last purchase date. The two arrays and these numbers must change together.
    const auto texto = [](int i) { return i == 0 || i == 1 || i == 11 || i == 12 || i == 14; };
    zv::planilha::EscritorXlsx e(arquivo);
    e.novaPlanilha(QStringLiteral("Inventario"));
    zv::planilha::EstiloCelula cabeca;
    cabeca.fundo = QColor(156, 206, 255);
    cabeca.tamanhoFonte = 12;
    cabeca.negrito = true;
    cabeca.italico = true;
    cabeca.alinhamento = zv::planilha::EstiloCelula::Centro;
    cabeca.borda = true;
    for (int i = 0; i < N; ++i)
        e.escreve(1, i + 1, QString::fromLatin1(campos[i]), cabeca);
    zv::planilha::EstiloCelula textoBorda;
    textoBorda.borda = true;
    textoBorda.formato = QStringLiteral("@");
    zv::planilha::EstiloCelula numero;
    numero.borda = true;
    numero.formato = QStringLiteral("0.00");
    int linha = 1;
    // linha is the sheet row last written. It starts on the heading row, so linha - 1 is the
    // record count, 0 for an empty query.
    while (consulta.proxima()) {
        ++linha;
        for (int i = 0; i < N; ++i) {
            const QVariant v = consulta.valor(QString::fromLatin1(colunas[i]));
            if (texto(i)) {
                QString t = v.toString();
                if (i == 14)
                    t = v.isNull() ? QString() : zv::db::momentoDe(v).date().toString(QStringLiteral("dd/MM/yyyy"));
                e.escreve(linha, i + 1, t, textoBorda);
            } else {
                // A null number goes out as an empty QVariant, not as 0, so a missing value stays
                // distinct from a true zero.
                e.escreve(linha, i + 1, v.isNull() ? QVariant() : QVariant(v.toDouble()), numero);
            }
        }
    }
    e.ajustaColunas();
    e.fecha();
    return linha - 1;
}

} // namespace zv::estoque
