/*
 * Lays out the inventory list in landscape on the base form TFrmMdRel. The constructor runs the
 * statement of inventarioLista, builds titles and detail fields from one table, adds a group band
 * when the statement names a group column, and closes with sums of stock and order. The query's
 * sort order and the group band depend on each other, as both follow the filter chosen on the
 * print page.
 */
#include "products/inventario/RelInvRep.h"

#include "frame/session/CasasDecimais.h"
#include "products/inventario/ConsultaRelInventario.h"

using namespace zv::rel;
using zv::cadprodutos::vezes;

TFrmRelInvRep::TFrmRelInvRep(const zv::cadprodutos::OpcoesImpressao& opcoes, bool agregaIpiFrete, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelInvRep"));
    setWindowTitle(QStringLiteral("Relatório de Produto"));

    const zv::cadprodutos::ConsultaInventario consulta = zv::cadprodutos::inventarioLista(opcoes, agregaIpiFrete, false);
    consulta.executa(ADOQryRelDados);
    QRMdRel.titulo = consulta.titulo;
    QRLblTitulo->texto = consulta.titulo;

    // The width returned here places the last column, the rules and the group field, so the page
    // has to be turned before anything is positioned.
    const double l = cartaPaisagem();

    struct Coluna {
        double x, w;
        const char* titulo;
        const char* coluna;
        const char* nome;
        QString mascara; // right-aligned when set
    };
    // The last column takes what the page leaves after 241. The names in the fourth position must
    // be aliases of the printed statement, not of the spreadsheet's.
    const Coluna colunas[] = {
        {0, 12, "Código", "cdProduto", "QRDBCodigo", {}},
        {13, 20, "Referência", "dsReferencia", "QRDBReferencia", {}},
        {34, 15, "NCM", "cdClassificacao", "QRDBNcm", {}},
        {50, 52, "Descrição", "nmProduto", "QRDBDescricao", {}},
        {103, 8, "Unid", "dsUnidade", "QRDBUnidade", {}},
        {112, 18, "Qtd Mínima", "nrQtdMinima", "QRDBQtdMinima", zv::casas::mascaraQtd(false)},
        {131, 16, "Estoque", "nrQtdContab", "QRDBEstoque", zv::casas::mascaraQtd(false)},
        {148, 16, "Pedido", "nrQtdReal", "QRDBPedido", zv::casas::mascaraQtd(false)},
        {165, 19, "Preço Comp", "vlCompra", "QRDBCompra", QStringLiteral("#,##0.00")},
        {185, 18, "Pre_Venda", "vlPreco", "QRDBVenda", QStringLiteral("#,##0.00")},
        {205, 35, "Fabricante", "nmPessoa", "QRDBFabricante", {}},
        {241, l - 241, "Ult. Compra", "dtCompra", "QRDBUltCompra", {}},
    };
    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    titulos.nome = QStringLiteral("QRBandTitulos");
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("QRBandDetalhe");
    for (const Coluna& c : colunas) {
        Elemento& t = titulos.texto(c.x, 1, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(7);
        Elemento& v = det.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(c.nome));
        // A mask doubles as the mark of a numeric column: it aligns both the title and the value
        // to the right.
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            v.aDireita().comMascara(c.mascara);
        }
    }
    // The date mask is set after the loop because in the table it would also right-align the
    // column.
    det.elemento(QStringLiteral("QRDBUltCompra"))->mascara = QStringLiteral("dd/mm/yyyy");
    titulos.linha(0, 6.5, l, 6.5);

    // The statement sorts by the sort key of this same column first, which brings the rows of a
    // group together under one heading. For filter 0 the name is empty and QRDBGrupo stays null.
    if (!consulta.grupo.isEmpty()) {
        Grupo& g = QRMdRel.grupo(consulta.grupo);
        Banda& cab = g.cabecalho(7);
        cab.nome = QStringLiteral("QRGroup1");
        QRDBGrupo = &cab.campo(0, 1.5, l, 5, consulta.grupo).negrito().chamado(QStringLiteral("QRDBGrupo"));
    }

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 21);
    resumo.nome = QStringLiteral("QRBandResumo");
    resumo.linha(0, 1, l, 1);
    struct Total {
        double x, y;
        const char* rotulo;
        Calculo calculo;
        const char* nome;
    };
    // The products are summed unrounded and the mask shapes just the result: two rows of 2.5 x
    // 1.25 add up to 6.25, where cents per row would give 6.26. vlCompra is the statement's alias,
    // so these sums include freight and IPI when the list does. The last row, at 15 with height 5,
    // ends at 20 within the band's 21.
    const Total totais[] = {
        {80, 3, "Pedido x P. Compra -->", vezes("nrQtdReal", "vlCompra"), "QRExprPedidoCompra"},
        {170, 3, "Pedido x P. Venda -->", vezes("nrQtdReal", "vlPreco"), "QRExprPedidoVenda"},
        {80, 9, "Estq x P. Compra -->", vezes("nrQtdContab", "vlCompra"), "QRExprEstoqueCompra"},
        {170, 9, "Estq x P. Venda -->", vezes("nrQtdContab", "vlPreco"), "QRExprEstoqueVenda"},
        {0, 9, "Qtd Itens (Ped) ------>", [](const Registro& r) { return r.valor(QStringLiteral("nrQtdReal")); },
         "QRExprQtdPedido"},
        {0, 15, "Qtd Itens (Est) ------>", [](const Registro& r) { return r.valor(QStringLiteral("nrQtdContab")); },
         "QRExprQtdEstoque"},
    };
    resumo.texto(0, 3, 36, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(36, 3, 26, 5, Agregado::Contagem, QStringLiteral("cdProduto"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprListados"));
    for (const Total& t : totais) {
        // These labels are plain ASCII, so Latin-1 decoding is enough; one with accents would need
        // fromUtf8, as the column titles use.
        resumo.texto(t.x, t.y, 38, 5, QString::fromLatin1(t.rotulo)).negrito();
        resumo.total(t.x + 36, t.y, 26, 5, Agregado::Soma, t.calculo)
            .comMascara(QStringLiteral("#,##0.00"))
            .aDireita()
            .negrito()
            .chamado(QString::fromLatin1(t.nome));
    }
}

#include "moc_RelInvRep.cpp"
