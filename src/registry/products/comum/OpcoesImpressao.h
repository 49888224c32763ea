#pragma once
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zv::cadprodutos {

// What the print page of the product screen hands to its reports: the chosen report, its filter
// and options, read from the page's controls when the print button is pressed. The reports build
// their queries and layouts from this alone, so they run without the screen.
struct OpcoesImpressao {
    enum Relatorio { TabelaPreco, Inventario, Validade, ProdutosCompostos, ProdutosFabricados };
    enum Filtro { Nenhum = 0, PorGrupo, PorFabricante, PorFornecedor, PorSubGrupo, PorTipoCliente };
    enum Preco { Atacado = 0, Varejo, Ambos };
    enum Ordem { PorCodigo = 0, PorDescricao, PorFabricanteOrdem, PorReferencia };

    Relatorio relatorio = TabelaPreco; // by the caption chosen in RGPTipo
    int filtro = Nenhum;               // RGPImprimir
    QString valorFiltro;               // text of CBGrupo1; "(TODOS)" or empty: no value chosen
    QString codigoFiltro;              // EdtCdFAb: the code of the chosen value
    int tipoItem = 12;                 // CBxTpItem2: 0..11 the SPED item types, 12 "(Todos)"
    int atacadoVarejo = Atacado;       // RgAtacadoVarejo
    int ordenar = PorCodigo;           // RgOrdenar
    QString aumento = QStringLiteral("0,00"); // EdtAumento, as typed
    bool preco = true;                 // CkbPreco
    bool servicos = false;             // CkbServicos
    bool somenteAtivos = true;         // CkbIAtivos
    bool fornecedor = false;           // CkbFornecedor ("Imprimir os fabricantes")
    bool complemento = false;          // CkbComplemento
    bool peso = false;                 // CkbPeso
    bool varejoDifAtacado = false;     // ckbVarejoDifAtacado
    bool estoque = false;              // CBXEstoque
    bool estoquePositivo = false;      // CBXEstoquePositivo
    bool semQuantidadeZero = false;    // CheckBox1
    bool excel = false;                // CkbExcel (inventory to a spreadsheet)
    bool layoutContabil = false;       // CkbLayout
    bool paginaDois = false;           // CkbPagina
    QDate dataInventario;              // DtInventario
    QDate validadeDe, validadeAte;     // Data1, Data2
    bool imprimirItens = true;         // ckbImprimirItens
    bool tabelaPrecoExcel = false;     // CbxTabelaPrecoExcel

    // A filter value counts as chosen when CBGrupo1 holds something other than "(TODOS)".
    bool temValorFiltro() const
    {
        return !valorFiltro.isEmpty() && valorFiltro != QLatin1String("(TODOS)");
    }
    // The two-digit SPED code of the item type ("00".."10", "99"); empty for "(Todos)".
    QString codigoTipoItem() const
    {
        if (tipoItem < 0 || tipoItem > 11)
            return {};
        return tipoItem == 11 ? QStringLiteral("99") : QStringLiteral("%1").arg(tipoItem, 2, 10, QLatin1Char('0'));
    }
};

// The code of the chosen filter value as bound: the filters compare integer codes, so a text
// that is not a number binds a null and matches nothing.
inline QVariant codigoFiltro(const QString& codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}

// The conditions the product reports share, appended in this order: services left out unless
// asked for, inactive products left out when asked, and with `emEstoque` only products in stock.
inline void condicoesProduto(const OpcoesImpressao& o, bool emEstoque, QStringList& condicoes)
{
    if (!o.servicos)
        condicoes << QStringLiteral("A.dsFlag <> 'S'");
    if (o.somenteAtivos)
        condicoes << QStringLiteral("P.dsAtivo = 'S'");
    if (emEstoque)
        condicoes << QStringLiteral("P.nrQtdReal > 0");
}

} // namespace zv::cadprodutos
