/*
 * Prints the product list for a given filter. The constructor builds the page header, the column
 * grid, an optional subgroup header and a closing row count, then prepares the shared list
 * statement with the print's own row limit, executes it and passes the rows to the report. Preview
 * therefore has nothing left to load. Whether the subgroup header exists depends on the search
 * mode held in the filter.
 */
#include "products/relatorios/RelProdutos2.h"

#include "frame/forms/TelaMdi.h"
#include "products/relatorios/CabecalhoProprio.h"
#include "frame/session/EstadoLogin.h"

using namespace zv::rel;

bool TfrmRelProdutos2::porPrateleira(const zv::cadprodutos::FiltroListaProdutos& f)
{
    // The available modes depend on the hospital flag, so one index can mean different modes. The
    // test goes by the mode's name for that reason, and an index below 0 or past the end of the
    // list counts as not by shelf.
    const QStringList modos = zv::cadprodutos::modosListaProdutos(f.hospitalar, false);
    return f.modo >= 0 && f.modo < modos.size() && modos.at(f.modo) == QLatin1String("Prateleira");
}

TfrmRelProdutos2::TfrmRelProdutos2(const zv::cadprodutos::FiltroListaProdutos& filtro, QWidget* parent)
    : QWidget(parent)
    , ADOQryConsulta(TTelaMdi::db())
{
    setObjectName(QStringLiteral("frmRelProdutos2"));
    setWindowTitle(QStringLiteral("Relatório de Produtos"));
    const CabecalhoProprio cab = montaCabecalhoProprio(QRRelProdutos, EstadoLogin().nmEmpresa, QStringLiteral("Relatório de Produtos"));
    QRLblEmpresa = cab.QRLblEmpresa;
    QRLblTitulo = cab.QRLblTitulo;

    const double l = QRRelProdutos.larguraUtil();
    // Each column named after its field.
    const ColunaPropria colunas[] = {
        {0, 13, "Código", "Código", "Código", "000000", false},
        {14, 26, "CodBarras", "Cód.Barras", "CodBarras", "", false},
        {41, 20, "Referencia", "Referência", "Referencia", "", false},
        {62, 21, "dsMercosul", "Class.Fiscal", "dsMercosul", "", false},
        {84, 68, "Descrição", "Descrição", "Descrição", "", false},
        {153, 22, "Prateleira", "Prateleira", "Prateleira", "", false},
        {176, l - 176, "Und", "Und", "Und", "", false},
    };
    // The elements are looked up below as "QRDB" plus the column name, and the result is used
    // without a null check, so renaming a column means changing that list too.
    Banda& det = montaColunasProprias(QRRelProdutos, colunas);
    // The texts wrap whole in their columns, the line growing with them.
    for (const char* nome : {"QRDBReferencia", "QRDBDescrição", "QRDBPrateleira", "QRDBUnd"})
        det.elemento(QString::fromUtf8(nome))->comQuebra();

    // A search by shelf lists the shelf's products in shelf order: no subgroup breaks.
    if (!porPrateleira(filtro)) {
        Banda& g = QRRelProdutos.grupo(QStringLiteral("nmSubGrupo")).cabecalho(7);
        g.nome = QStringLiteral("QRGroupSubGrupo");
        g.texto(0, 1, 14, 5, QStringLiteral("Grupo:")).negrito().chamado(QStringLiteral("QRLblGrupo"));
        g.campo(15, 1, 60, 5, QStringLiteral("Grupo")).negrito().chamado(QStringLiteral("QRDBGrupo"));
        g.texto(80, 1, 22, 5, QStringLiteral("Sub-Grupo:")).negrito().chamado(QStringLiteral("QRLblSubGrupo"));
        g.campo(103, 1, l - 103, 5, QStringLiteral("nmSubGrupo")).negrito().chamado(QStringLiteral("QRDBnmSubGrupo"));
    }

    Banda& resumo = QRRelProdutos.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados-->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 30, 5, Agregado::Contagem, QString()).negrito().chamado(QStringLiteral("QRExprListados"));

    // Preparing must come before executing, and the report takes its rows from the executed query,
    // so these three steps keep this order.
    zv::cadprodutos::preparaListaCadastroProdutos(ADOQryConsulta, TTelaMdi::db(), filtro, LimiteImpressao);
    ADOQryConsulta.executa();
    QRRelProdutos.defineDados(Dados::deConsulta(ADOQryConsulta));
}

bool TfrmRelProdutos2::Preview() { return QRRelProdutos.visualiza(this); }

void zv::cadprodutos::imprimeListaProdutos(const FiltroListaProdutos& filtro)
{
    TfrmRelProdutos2 rel(filtro);
    rel.Preview();
}

#include "moc_RelProdutos2.cpp"
