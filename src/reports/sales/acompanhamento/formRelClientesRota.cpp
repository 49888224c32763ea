/*
 * Lays out the printed list of customers by route. The constructor defines nested headers for
 * route, city and district, a detail line per customer and a page footer, all placed from the
 * usable page width. Texts that need composing are functions that receive a row and read its
 * columns by name, so the query the screen runs must supply those names. Nothing is queried here:
 * the screen fills the public query and hands its rows to the report.
 */
#include "reports/sales/acompanhamento/formRelClientesRota.h"

#include "reports/sales/acompanhamento/ClientesRota.h"

using namespace zv::rel;

namespace {

// A name as the group headers print it: the first letter in capitals, the rest in lower case.
QString nomeProprio(const QString& s)
{
    // Only the first letter of the whole text is raised: "SANTA RITA" gives "Santa rita". An empty
    // text comes back empty.
    const QString t = s.toLower();
    return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1);
}

QString campoRota(const Registro& r, const char* coluna) { return r.valor(QString::fromLatin1(coluna)).toString(); }

} // namespace

TfrmRelClientesRota::TfrmRelClientesRota(QWidget* parent)
    : TformMDRel3(parent)
    , adoQryRelDados(TTelaMdi::db())
{
    setObjectName(QStringLiteral("frmRelClientesRota"));
    QRLabel8->texto = QStringLiteral("Relatório de Clientes por Rota");
    QRLabel8->visivel = true;
    const double l = QuickRep1.larguraUtil();
    // Columns (mm): customer, address, first and second phone.
    const double xEnd = 70, xTel1 = l - 60, xTel2 = l - 30;

    // Each route by its code: two routes of one name keep a header each, with their own codes.
    zv::rel::Grupo& rota = QuickRep1.grupo(QStringLiteral("codRegiao"));
    // The groups are declared from the outermost inwards: route, city, district.
    Banda& g1 = rota.cabecalho(8);
    g1.nome = QStringLiteral("QRGroup1");
    // Code 12 named CENTRO prints as "ROTA: 12 - CENTRO".
    g1.calculado(0, 2, l, 6, [](const Registro& r) {
          return QStringLiteral("ROTA: ") + campoRota(r, "codRegiao") + QStringLiteral(" - ") + campoRota(r, "regiao");
      }).negrito().tamanhoFonte(10).chamado(QStringLiteral("QRExprRota"));

    zv::rel::Grupo& cidade = QuickRep1.grupo(QStringLiteral("cidade"));
    Banda& g2 = cidade.cabecalho(14);
    g2.nome = QStringLiteral("QRGroup2");
    g2.calculado(2, 1, l - 2, 5, [](const Registro& r) { return QStringLiteral("Cidade: ") + nomeProprio(campoRota(r, "cidade")); })
        .negrito().chamado(QStringLiteral("QRExprCidade"));
    // The frame runs from 7.5 to 13.5 mm inside the 14 mm band. Its captions use the same column
    // positions as the detail line, so the two must be moved together.
    g2.retangulo(0, 7.5, l, 6);
    g2.texto(1, 8, xEnd - 2, 5, QStringLiteral("CLIENTE")).negrito();
    g2.texto(xEnd, 8, xTel1 - xEnd, 5, QStringLiteral("ENDEREÇO")).negrito();
    g2.texto(xTel1, 8, 30, 5, QStringLiteral("TELEFONE 1")).negrito();
    g2.texto(xTel2, 8, 30, 5, QStringLiteral("TELEFONE 2")).negrito();
    cidade.rodape(4).nome = QStringLiteral("QRBand2");

    zv::rel::Grupo& bairro = QuickRep1.grupo(QStringLiteral("bairro"));
    Banda& g3 = bairro.cabecalho(6);
    g3.nome = QStringLiteral("QRGroup3");
    g3.texto(4, 0.5, 14, 5, QStringLiteral("Bairro:")).negrito();
    g3.calculado(18, 0.5, l - 18, 5, [](const Registro& r) { return nomeProprio(campoRota(r, "bairro")); }).chamado(QStringLiteral("QRExprBairro"));

    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand5");
    // Long names and addresses wrap inside their columns, the line growing.
    d.calculado(1, 0, xEnd - 2, 5, [](const Registro& r) { return campoRota(r, "nomeCliente").toUpper(); })
        .comQuebra()
        .chamado(QStringLiteral("QRExprCliente"));
    // One millimetre narrower than its column, so a full address line does not touch the first
    // phone.
    d.calculado(xEnd, 0, xTel1 - xEnd - 1, 5, [](const Registro& r) {
         return campoRota(r, "rua").toUpper() + QStringLiteral(", ") + campoRota(r, "numero");
     }).comQuebra().chamado(QStringLiteral("QRExprEndereco"));
    d.calculado(xTel1, 0, 30, 5, [](const Registro& r) { return zv::relvendas::telefoneRota(campoRota(r, "telefone_1")); })
        .chamado(QStringLiteral("QRDBText4"));
    // The second phone only when the customer has another one.
    d.calculado(xTel2, 0, 30, 5, [](const Registro& r) {
         // The stored texts are compared, before telefoneRota is applied: the same number written
         // in two ways counts as two phones.
         const QString t1 = campoRota(r, "telefone_1"), t2 = campoRota(r, "telefone_2");
         return t1 == t2 ? QString() : zv::relvendas::telefoneRota(t2);
     }).chamado(QStringLiteral("QRExpr6"));

    Banda& rodape = QuickRep1.banda(TipoBanda::RodapePagina, 6);
    rodape.nome = QStringLiteral("QRBand6");
    // Right-aligned up to 20 mm from the edge; the page number starts 1 mm later.
    rodape.texto(l - 40, 1, 20, 5, QStringLiteral("Página")).aDireita();
    rodape.sistema(l - 19, 1, 19, 5, Sistema::Pagina).chamado(QStringLiteral("QRSysDataPagina"));
}

#include "moc_formRelClientesRota.cpp"
