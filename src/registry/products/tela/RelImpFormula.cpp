#include "tela/RelImpFormula.h"
#include "tela/NumeroTela.h"

#include "util/FuncoesNumero.h"

using namespace zv::rel;
using zv::cadprodutos::f2;
using zv::cadprodutos::f3;
using zv::cadprodutos::numero;

TFrmRelImpFormula::TFrmRelImpFormula(int cdProduto, int casasQtd, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelImpFormula"));
    setWindowTitle(QStringLiteral("Impressão de Produtos Compostos/Fabricados"));
    QRMdRel.titulo = QStringLiteral("Impressão de Produtos Compostos/Fabricados");
    QRLblTitulo->texto = QStringLiteral("Impressão de Produtos Compostos/Fabricados");

    // One row per component; `totais` is the product's cost of its components.
    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT P.cdProduto AS codigo, P.dsProdutoNota AS descricao, P.dsUnidade AS unidade, "
        "T.totais AS custoIngredientes, P.nrCustofinal_v AS custoFinalVarejo, P.vlPreco AS precoVendaVarejo, "
        "P.vlPreco - P.nrCustofinal_v AS lucro, "
        "((P.vlPreco - P.nrCustofinal_v) / NULLIF(P.vlPreco, 0)) * 100 AS markup, "
        "CASE WHEN P.tipoComposicao = 1 THEN 'PRODUTO FABRICADO' ELSE 'PRODUTO COMPOSTO' END AS tituloProduto, "
        "C.cdProduto AS codigoPF, C.dsProdutoNota AS descricaoPF, C.dsUnidade AS unidadePF, F.nrQtd AS quantidadeF, "
        "C.vlCompra AS precoCompraPF, C.nrCustoAquisicao AS custoPF, COALESCE(F.qtdFixa, 0) AS qtdFixa, "
        "F.nrQtd * C.nrCustoAquisicao AS custoTotalPF, "
        "F.nrQtd * C.nrCustoAquisicao * 100 / NULLIF(T.totais, 0) AS percentualDoCustoTotal, "
        "CASE WHEN C.dsTIPO_ITEM = '02' THEN 'EMBALAGENS' ELSE 'COMPONENTES' END AS tipoPF "
        "FROM Produto P "
        "INNER JOIN Formula F ON F.cdProduto = P.cdProduto "
        "INNER JOIN Produto C ON C.cdProduto = F.cdProdFormula "
        "INNER JOIN (SELECT F2.cdProduto, SUM(F2.nrQtd * C2.nrCustoAquisicao) AS totais FROM Formula F2 "
        "INNER JOIN Produto C2 ON C2.cdProduto = F2.cdProdFormula GROUP BY F2.cdProduto) T ON T.cdProduto = P.cdProduto "
        "WHERE P.cdProduto = :cdproduto "
        "ORDER BY tipoPF, descricaoPF"));
    q.executa({{"cdproduto", cdProduto}});
    m_dados = Dados::deConsulta(q);
    QRMdRel.defineDados(m_dados);

    const double l = QRMdRel.larguraUtil();
    const QString qtd = MascaraDecimais(casasQtd);

    Grupo& produto = QRMdRel.grupo(QStringLiteral("codigo"));
    Banda& cab = produto.cabecalho(19);
    cab.campo(0, 1, l, 5, QStringLiteral("tituloProduto")).negrito().centralizado().chamado(QStringLiteral("QRDBTituloProduto"));
    const struct {
        double x, w;
        const char* titulo;
        const char* coluna;
        const char* mascara;
    } colunasProduto[] = {
        {74, 34, "Cust Unit Produção", "custoIngredientes", "0.00"}, {110, 18, "P.Venda", "precoVendaVarejo", "0.00"},
        {130, 22, "Custo Final", "custoFinalVarejo", "0.00"}, {154, 18, "Lucro", "lucro", "0.00"},
        {174, l - 174, "%Markup", "markup", "0.00"},
    };
    cab.texto(0, 7, 70, 5, QStringLiteral("CÓDIGO")).negrito();
    cab.texto(66, 7, 10, 5, QStringLiteral("UND")).negrito();
    cab.campo(0, 12.5, 14, 5, QStringLiteral("codigo")).chamado(QStringLiteral("QRDBCodigo"));
    cab.campo(15, 12.5, 50, 5, QStringLiteral("descricao")).chamado(QStringLiteral("QRDBDescricao"));
    cab.campo(66, 12.5, 10, 5, QStringLiteral("unidade")).chamado(QStringLiteral("QRDBUnidade"));
    for (const auto& c : colunasProduto) {
        cab.texto(c.x, 7, c.w, 5, QString::fromUtf8(c.titulo)).negrito().aDireita();
        cab.campo(c.x, 12.5, c.w, 5, QString::fromLatin1(c.coluna))
            .comMascara(QString::fromLatin1(c.mascara))
            .aDireita()
            .chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.coluna));
    }
    cab.linha(0, 18.5, l, 18.5);

    Grupo& tipo = QRMdRel.grupo(QStringLiteral("tipoPF"));
    Banda& cabTipo = tipo.cabecalho(12);
    cabTipo.campo(0, 1, 70, 5, QStringLiteral("tipoPF")).negrito().chamado(QStringLiteral("QRDBTipoPF"));
    cabTipo.texto(0, 6.5, 70, 5, QStringLiteral("CÓDIGO")).negrito();
    cabTipo.texto(66, 6.5, 10, 5, QStringLiteral("UND")).negrito();
    const struct {
        double x, w;
        const char* titulo;
        const char* coluna;
        QString mascara;
    } colunasItem[] = {
        {78, 18, "P.Compra", "precoCompraPF", QStringLiteral("0.00")}, {98, 18, "Quantd", "quantidadeF", qtd},
        {118, 28, "Custo Aquisição", "custoPF", QStringLiteral("0.0000")},
        {148, 22, "R$ Total", "custoTotalPF", QStringLiteral("0.00")},
        {172, l - 172, "% Total", "percentualDoCustoTotal", QStringLiteral("0.00")},
    };
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.campo(0, 0, 14, 5, QStringLiteral("codigoPF")).chamado(QStringLiteral("QRDBCodigoPF"));
    det.campo(15, 0, 50, 5, QStringLiteral("descricaoPF")).chamado(QStringLiteral("QRDBDescricaoPF"));
    det.campo(66, 0, 10, 5, QStringLiteral("unidadePF")).chamado(QStringLiteral("QRDBUnidadePF"));
    for (const auto& c : colunasItem) {
        cabTipo.texto(c.x, 6.5, c.w, 5, QString::fromUtf8(c.titulo)).negrito().aDireita();
        det.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.coluna))
            .comMascara(c.mascara)
            .aDireita()
            .chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.coluna));
    }

    Banda& rodape = produto.rodape(8);
    rodape.linha(0, 0.5, l, 0.5);
    rodape.total(98, 1.5, 18, 5, Agregado::Soma, QStringLiteral("quantidadeF"))
        .comMascara(QStringLiteral("0.000"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprQuantidade"));
    rodape.total(148, 1.5, 22, 5, Agregado::Soma, QStringLiteral("custoTotalPF"))
        .comMascara(QStringLiteral("0.00"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprCustoTotal"));
    rodape.texto(172, 1.5, l - 172, 5, QStringLiteral("100%")).aDireita().negrito();

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 50);
    const char* rotulos[] = {"qrlQtd", "qrlQtdMateriaPrima", "qrlRendimento", "qrlRendimentoPercent", "qrlCustoFabricacao",
                             "qrlCustoProducao"};
    double y = 3;
    for (const char* r : rotulos) {
        resumo.texto(0, y, 120, 5, QString()).negrito().chamado(QString::fromLatin1(r));
        y += 5.5;
    }
    y += 2;
    for (const char* t : {"Rendimento (%) = ((Rendimento / Soma das quantidades das materias primas) -1) X 100",
                          "Custo Produção R$ = Custo Fabricação / Rendimento",
                          "Custo Fabricação R$ = Custo Unitario Produção X Quantidade Fabricada"}) {
        resumo.texto(0, y, l, 4.5, QString::fromUtf8(t)).tamanhoFonte(7);
        y += 4.5;
    }
}

QList<zv::cadprodutos::ItemFormula> TFrmRelImpFormula::itens() const
{
    QList<zv::cadprodutos::ItemFormula> r;
    for (int i = 0; i < m_dados.quantidade(); ++i)
        r.push_back({m_dados.valor(i, QStringLiteral("codigoPF")).toInt(), m_dados.valor(i, QStringLiteral("quantidadeF")).toDouble(),
                     m_dados.valor(i, QStringLiteral("qtdFixa")).toInt() != 0});
    return r;
}

QString TFrmRelImpFormula::preencheSimulacao(const QString& qtdFabricada, const QString& rendimento, const QString& unidade)
{
    bool ok = false;
    double quantidade = numero(qtdFabricada, &ok);
    if (!ok)
        quantidade = 1;
    const double custo = vazio() ? 0 : m_dados.valor(0, QStringLiteral("custoIngredientes")).toDouble();
    const double custoFabricacao = custo * quantidade;
    const double materiaPrima = zv::cadprodutos::quantidadeMateriaPrima(itens(), quantidade);

    QString textoRendimento = rendimento;
    if (numero(rendimento) <= 0)
        textoRendimento = qtdFabricada;
    double valorRendimento = numero(textoRendimento, &ok);
    if (!ok)
        valorRendimento = 1;
    const auto percentual = zv::cadprodutos::rendimentoPercentual(valorRendimento, materiaPrima);
    // No raw material leaves the percentage undefined: a dash, not a number.
    const QString textoPercentual = percentual ? f2(*percentual) + QLatin1Char('%') : QStringLiteral("-");
    const double custoProducao = valorRendimento != 0 ? custoFabricacao / valorRendimento : 0;

    const auto poe = [this](const char* nome, const QString& texto) {
        if (Elemento* e = QRMdRel.elemento(QString::fromLatin1(nome)))
            e->texto = texto;
    };
    poe("qrlQtd", QStringLiteral("Quantidade Fabricada: ") + qtdFabricada + QLatin1Char(' ') + unidade);
    poe("qrlQtdMateriaPrima", QStringLiteral("Quantidade Matéria Prima: ") + f3(materiaPrima));
    poe("qrlRendimento", QStringLiteral("Rendimento: ") + textoRendimento);
    poe("qrlRendimentoPercent", QStringLiteral("Rendimento (%): ") + textoPercentual);
    poe("qrlCustoFabricacao", QStringLiteral("Custo Fabricação R$: ") + f2(custoFabricacao));
    poe("qrlCustoProducao", QStringLiteral("Custo Produção R$: ") + f2(custoProducao));
    return textoRendimento;
}
