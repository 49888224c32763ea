/*
 * Lays out the accounting inventory on top of the page header inherited from TFrmMdRel. The
 * constructor runs the query first, then rearranges the header, builds the column and detail bands
 * from one table, and adds the closing totals. The cost column is built as P_Compra and pointed at
 * its final source afterwards. The company's data is not read in the constructor: it leaves three
 * header labels to be filled by QRMdRelBeforePrint.
 */
#include "products/inventario/RelInvCont.h"
#include "frame/session/CasasDecimais.h"
#include "products/inventario/ConsultaRelInventario.h"
#include "platform/text/CpfCnpj.h"

using namespace zv::rel;

TRelInvCont::TRelInvCont(const zv::cadprodutos::OpcoesImpressao& opcoes, bool agregaIpiFrete, bool custoMedio,
                         QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("RelInvCont"));
    setWindowTitle(QStringLiteral("Inventário"));

    // The last argument asks for the printed columns, whose aliases (P_Compra, Custo_Aquisicao)
    // the fields below use; the spreadsheet's names would not match them.
    const zv::cadprodutos::ConsultaInventario consulta = zv::cadprodutos::inventarioContabil(opcoes, agregaIpiFrete, false);
    consulta.executa(ADOQryRelDados);
    QRMdRel.titulo = consulta.titulo;
    QRLblTitulo->texto = consulta.titulo;

    const double l = QRMdRel.larguraUtil();
    const QString numero = QStringLiteral("#,##0.00");

    // The company's identification in place of the program line; the inventory date under the
    // page number in place of the printing moment.
    QRB1->altura = 31;
    QRShape1->ret.setHeight(29);
    QRLblPrograma->visivel = false;
    QRSysData2->visivel = false;
    // These three pointers are kept because QRMdRelBeforePrint writes the final texts into them.
    m_cnpj = &QRB1->texto(2, 8, 60, 5, QStringLiteral("CNPJ:")).chamado(QStringLiteral("QRLblCNPJ"));
    m_inscricao = &QRB1->texto(64, 8, 60, 5, QStringLiteral("I.E.:")).chamado(QStringLiteral("QRLblIE"));
    m_endereco = &QRB1->texto(2, 14, l - 70, 5, QString()).chamado(QStringLiteral("QRLblEndereco"));
    QRLblTitulo->ret.moveTop(21);
    QRB1->texto(l - 62, 8, 60, 5, opcoes.dataInventario.toString(QStringLiteral("dd/MM/yyyy")))
        .aDireita()
        .chamado(QStringLiteral("QRLblDtInventario"));

    // With the page option the book goes on from page 2: the numbers move by one and the label
    // beside the page number shows them; otherwise the page number itself.
    QRLabel4 = &QRB1->sistema(QRSysData1->ret.x(), QRSysData1->ret.y(), QRSysData1->ret.width(), QRSysData1->ret.height(),
                              Sistema::Pagina)
                    .chamado(QStringLiteral("QRLabel4"));
    // The new label lies on the same rectangle as QRSysData1 and copies its font, so either looks
    // alike in that place. The two visibility lines below are opposites, which keeps the numbers
    // from printing over each other.
    QRLabel4->fonte = QRSysData1->fonte;
    QRMdRel.deslocamentoPagina = opcoes.paginaDois ? 1 : 0;
    QRLabel4->visivel = opcoes.paginaDois;
    QRSysData1->visivel = !opcoes.paginaDois;

    struct Coluna {
        double x, w;
        const char* titulo;
        const char* coluna;
        const char* nome;
        bool numero;
    };
    // The columns end at 153 + 24 = 177, where the total column begins and takes the rest of the
    // width. Widening a column means moving those after it and the 177 used below.
    const Coluna colunas[] = {
        {0, 11, "Código", "cdProduto", "QRDBCodigo", false},
        {12, 17, "Referência", "dsReferencia", "QRDBReferencia", false},
        {30, 14, "NCM", "cdClassificacao", "QRDBNcm", false},
        {45, 49, "Descrição", "nmProduto", "QRDBDescricao", false},
        {95, 17, "Embalagem", "dsEmbalagem", "QRDBEmbalagem", false},
        {113, 7, "Unid", "dsUnidade", "QRDBUnidade", false},
        {120, 16, "Quantd", "nrQtdContab", "QRDBQuantidade", true},
        {136, 17, "Preço Compra", "P_Compra", "QRDBCusto", true}, // as wide as a cost in the millions
        {153, 24, "Custo Aquisição", "Custo_Aquisicao", "QRDBCustoAquisicao", true},
    };
    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    titulos.nome = QStringLiteral("QRBandTitulos");
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("QRBandDetalhe");
    for (const Coluna& c : colunas) {
        Elemento& t = titulos.texto(c.x, 1, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(7);
        Elemento& v = det.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(c.nome));
        if (c.numero) {
            t.aDireita();
            // The quantity as quantities print: every decimal it has, at least the layout's two.
            v.aDireita().comMascara(QLatin1String(c.coluna) == QLatin1String("nrQtdContab") ? zv::casas::mascaraQtd(true, 2) : numero);
        }
        // QRLblCusto is set nowhere else and is used without a check after the loop, so the table
        // must keep its P_Compra row.
        if (QLatin1String(c.coluna) == QLatin1String("P_Compra"))
            QRLblCusto = &t.chamado(QStringLiteral("QRLblCusto"));
    }
    titulos.texto(177, 1, l - 177, 5, QStringLiteral("Total")).negrito().tamanhoFonte(7).aDireita();
    // The line total multiplies by Custo_Aquisicao whichever cost the column shows, so with the
    // average cost on display it need not equal quantity times the printed cost.
    det.calculado(177, 0, l - 177, 4.5, zv::cadprodutos::vezesEmCentavos("nrQtdContab", "Custo_Aquisicao"))
        .comMascara(numero)
        .aDireita()
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QRExprTotal"));
    titulos.linha(0, 6.5, l, 6.5);

    // The cost column: the average cost or the purchase price as the query gives it.
    QRDBCusto = det.elemento(QStringLiteral("QRDBCusto"));
    QRDBCusto->mascara = numero;
    QRLblCusto->texto = custoMedio ? QStringLiteral("Custo_M") : QStringLiteral("Ult_Comp");
    // The query returns both columns, so changing the field's source is enough and the statement
    // is the same for either choice.
    QRDBCusto->coluna = custoMedio ? QStringLiteral("vlCustoMedio") : QStringLiteral("P_Compra");

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBandResumo");
    resumo.linha(0, 1, l, 1);
    resumo.texto(0, 3, 24, 5, QStringLiteral("Listados --->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(26, 3, 30, 5, Agregado::Contagem, QStringLiteral("cdProduto"))
        .comMascara(QStringLiteral("#,##0.## ítens"))
        .negrito()
        .chamado(QStringLiteral("QRExprItens"));
    resumo.total(115, 3, 22, 5, Agregado::Soma, QStringLiteral("nrQtdContab"))
        .comMascara(zv::casas::mascaraQtd(true, 2))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprQuantidade"));
    // Summing the same rounded calculation as the detail makes the total agree with the printed
    // lines: two lines of 3.125 print 3.13 each and add up to 6.26, not 6.25.
    resumo.total(166, 3, l - 166, 5, Agregado::Soma,
                 zv::cadprodutos::vezesEmCentavos("nrQtdContab", "Custo_Aquisicao"))
        .comMascara(numero)
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprValor"));
}

void TRelInvCont::QRMdRelBeforePrint()
{
    // The values come from the first row of ADOQryConfig. An empty field leaves a label with its
    // prefix alone, as in "I.E.: ".
    const auto config = [this](const char* campo) { return ADOQryConfig.valor(0, QString::fromLatin1(campo)).toString(); };
    m_cnpj->texto = QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(config("dsCgc"));
    m_inscricao->texto = QStringLiteral("I.E.: ") + config("dsInscricao");
    m_endereco->texto = config("dsEndereco");
}

#include "moc_RelInvCont.cpp"
