#include "receipt/impressao/RelEntradaConferencia.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

namespace zv::recebimento {

namespace {

constexpr double kLp = 4;

double numero(const Registro& r, const char* coluna) { return r.valor(QString::fromLatin1(coluna)).toDouble(); }

} // namespace

TFrmRelEntradaConferencia::TFrmRelEntradaConferencia(QWidget* parent) : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelEntradaConferencia"));
    setWindowTitle(QStringLiteral("Relatório de conferência das entradas"));
    QRMdRel.titulo = QStringLiteral("Relatório de conferência das entradas");
    QRLblTitulo->texto = QStringLiteral("Conferência de Lançamento de  Entrada");
    const double l = cartaPaisagem();
    QRMdRel.fontePadrao.setPointSizeF(7);

    // Column layout (mm from the left margin) shared by the captions and the detail.
    struct Col {
        const char* titulo;
        double x, w;
        bool direita;
    };
    // The gross and net amounts as wide as an amount in the millions ("1.234.567,89").
    const Col cols[] = {{"Código", 0, 11, false},       {"Referência", 11, 14, false},  {"Prateleira", 25, 12, false},
                        {"Descrição", 37, 26, false},   {"CL Fiscal", 63, 13, false},   {"Quantd", 76, 11, true},
                        {"F.Convers", 87, 12, true},    {"Preço", 99, 12, true},        {"Und", 112, 7, false},
                        {"Und", 119, 7, false},         {"Quantd", 126, 12, true},      {"P. Compra", 138, 13, true},
                        {"Pvenda Var.", 151, 16, true}, {"Vl. Bruto", 167, 18, true},   {"Vl. Liq.", 185, 18, true},
                        {"IPI", 203, 10, true},         {"ICMS", 213, 10, true},        {"MarkupVar", 223, 14, true},
                        {"MarkupAtac", 237, 14, true},  {"MVA", 251, l - 251, true}};

    QRBandTitulo = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    QRBandTitulo->nome = QStringLiteral("QRBandTitulo");
    Banda& t = *QRBandTitulo;
    t.texto(76, 0, 42, kLp, QStringLiteral("Parametros da Nota (XML)")).centralizado().negrito().chamado(QStringLiteral("QRLabelNota"));
    t.texto(119, 0, l - 119, kLp, QStringLiteral("Parametros para o Estoque")).centralizado().negrito().chamado(QStringLiteral("QRLabelEstoque"));
    t.linha(76, 4.5, 118, 4.5);
    t.linha(119, 4.5, l, 4.5);
    for (const Col& c : cols) {
        Elemento& e = t.texto(c.x, 6, c.w - 0.5, kLp, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(6);
        if (c.direita)
            e.aDireita();
    }
    t.linha(0, 11, l, 11);

    QRGroup1 = &QRMdRel.grupo(QStringLiteral("dsLancamento")).cabecalho(6);
    QRGroup1->nome = QStringLiteral("QRGroup1");
    Banda& g = *QRGroup1;
    g.texto(0, 0.5, 19, kLp, QStringLiteral("Lançamento:")).negrito();
    g.campo(19, 0.5, 22, kLp, QStringLiteral("dsLancamento")).chamado(QStringLiteral("QRDBTextLancamento"));
    QRLabel2 = &g.texto(42, 0.5, 19, kLp, QStringLiteral("Cliente")).negrito().chamado(QStringLiteral("QRLabel2"));
    g.campo(61, 0.5, 78, kLp, QStringLiteral("nmPessoa")).chamado(QStringLiteral("QRDBTextPessoa"));
    g.texto(140, 0.5, 15, kLp, QStringLiteral("Emissão:")).negrito();
    QRExpr2 = &g.campo(155, 0.5, 18, kLp, QStringLiteral("dtEmissao")).chamado(QStringLiteral("QRExpr2"));
    QRExpr2->comMascara(QStringLiteral("dd/mm/yyyy"));
    g.texto(175, 0.5, 21, kLp, QStringLiteral("Recebimento:")).negrito();
    g.campo(196, 0.5, 18, kLp, QStringLiteral("Dt_Efefiva_E_S")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBTextRecebimento"));
    g.texto(216, 0.5, 10, kLp, QStringLiteral("CFOP:")).negrito();
    g.campo(226, 0.5, 20, kLp, QStringLiteral("dsCFOP")).chamado(QStringLiteral("QRDBTextCFOP"));

    QRBandDetalhe = &QRMdRel.banda(TipoBanda::Detalhe, kLp);
    QRBandDetalhe->nome = QStringLiteral("QRBandDetalhe");
    Banda& d = *QRBandDetalhe;
    const auto campo = [&](int i, const char* coluna, const char* mascara = nullptr) -> Elemento& {
        Elemento& e = d.campo(cols[i].x, 0, cols[i].w - 1, kLp, QString::fromLatin1(coluna));
        if (mascara)
            e.comMascara(QString::fromLatin1(mascara));
        if (cols[i].direita)
            e.aDireita();
        return e;
    };
    campo(0, "cdProduto");
    // The reference, the shelf and the invoice description (a product without one shows its name)
    // wrap whole in their columns, the line growing: the buyer checks the invoice by them.
    campo(1, "dsReferencia").comQuebra().chamado(QStringLiteral("QRDBTextReferencia"));
    campo(2, "dsPrateleira").comQuebra().chamado(QStringLiteral("QRDBTextPrateleira"));
    d.calculado(cols[3].x, 0, cols[3].w - 1, kLp, [](const Registro& r) {
         const QString nota = r.valor(QStringLiteral("dsProdutonota")).toString();
         return QVariant(nota.trimmed().isEmpty() ? r.valor(QStringLiteral("nmProduto")).toString() : nota);
     }).comQuebra().chamado(QStringLiteral("QRDBTextDescricao"));
    campo(4, "dsMercosul");
    campo(5, "conv_qtd").comMascara(zv::casas::mascaraQtd(false));
    campo(6, "conv_cada_embalagem").comMascara(zv::casas::mascaraQtd(false));
    campo(7, "conv_preco_emb").comMascara(zv::casas::mascaraPreco(false));
    campo(8, "conv_und");
    campo(9, "dsUnidade");
    campo(10, "nrQtd").comMascara(zv::casas::mascaraQtd(false));
    campo(11, "vlUnitario_Bruto").comMascara(zv::casas::mascaraPreco(false));
    campo(12, "vlPreco").comMascara(zv::casas::mascaraPreco(false));
    const Elemento& bruto =
        d.calculado(cols[13].x, 0, cols[13].w - 1, kLp, [](const Registro& r) { return QVariant(numero(r, "vlUnitario_Bruto") * numero(r, "nrQtd")); })
            .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprBruto"));
    const Elemento& liquido =
        d.calculado(cols[14].x, 0, cols[14].w - 1, kLp, [](const Registro& r) { return QVariant(numero(r, "vlUnitario") * numero(r, "nrQtd")); })
            .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprLiquido"));
    for (auto [i, coluna] : {std::pair{15, "nrAliquotaIPI"}, std::pair{16, "nrAliquotaICMS"}})
        campo(i, coluna, "0.00").aoImprimir = [](QString& texto, const Registro&) {
            if (!texto.isEmpty())
                texto += QLatin1Char('%');
        };
    campo(17, "nrMarkup_V", "0.00");
    campo(18, "nrMarkup_A", "0.00");
    campo(19, "MvastRet", "0.00");

    QRBandResumo = &QRMdRel.banda(TipoBanda::Resumo, 44);
    QRBandResumo->nome = QStringLiteral("QRBandResumo");
    Banda& s = *QRBandResumo;
    s.linha(0, 0.5, l, 0.5);
    s.texto(94, 1, 25, kLp, QStringLiteral("Totais:")).negrito();
    s.total(cols[10].x, 1, cols[10].w - 1, kLp, Agregado::Soma, QStringLiteral("nrQtd")).comMascara(zv::casas::mascaraQtd(false)).aDireita().chamado(QStringLiteral("QRExprTotQtd"));
    // The gross and net totals add the lines as they print (to the cent).
    s.total(cols[13].x, 1, cols[13].w - 1, kLp, Agregado::Soma, bruto)
        .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotBruto"));
    s.total(cols[14].x, 1, cols[14].w - 1, kLp, Agregado::Soma, liquido)
        .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotLiquido"));
    s.total(cols[15].x, 1, 18, kLp, Agregado::Soma, QStringLiteral("nrValorIPI")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotIPI"));

    // The invoice footer: caption over value, six to a line.
    const auto rodape = [&](int i, const char* legenda, const char* nome) {
        const double x = (i % 6) * (l / 6);
        const double y = 7 + (i / 6) * 9;
        s.texto(x, y, l / 6 - 2, kLp, QString::fromUtf8(legenda)).negrito();
        return &s.texto(x, y + kLp, l / 6 - 2, kLp, QStringLiteral("0,00")).chamado(QString::fromLatin1(nome));
    };
    QRLabel16 = rodape(0, "B Cálculo ICMS", "QRLabel16");
    QRLabel17 = rodape(1, "Valor ICMS", "QRLabel17");
    QRLabel18 = rodape(2, "B. C. Icms Subst.", "QRLabel18");
    QRLabel31 = rodape(3, "Valor Icms Sub.", "QRLabel31");
    QRLabel19 = rodape(4, "V Tot Produtos", "QRLabel19");
    QRLabel35 = rodape(5, "Tot Nota", "QRLabel35");
    QRLabel26 = rodape(6, "Frete", "QRLabel26");
    QRLabel25 = rodape(7, "Tipo Frete", "QRLabel25");
    QRLabel27 = rodape(8, "Conhecimto", "QRLabel27");
    QRLabel28 = rodape(9, "Desp Acessórias", "QRLabel28");
    QRLabel29 = rodape(10, "Valor Total IPI", "QRLabel29");
    QRLblDesconto = rodape(11, "% Desconto", "QRLblDesconto");
    s.texto(0, 26, 45, kLp, QStringLiteral("Margem Lucro Ponderada %")).chamado(QStringLiteral("QRLabelMargemPonderada")).visivel = false;
    QRLblMargemPonderada = &s.texto(45, 26, 20, kLp, QStringLiteral("0,00")).chamado(QStringLiteral("QRLblMargemPonderada"));
    QRLblMargemPonderada->visivel = false;
    QRLblVencimentos = &s.texto(0, 31, l, kLp, QStringLiteral("Vencimentos:")).comQuebra().chamado(QStringLiteral("QRLblVencimentos"));
    QrlChave = &s.texto(0, 38, l, kLp, QStringLiteral("Chave de Acesso no caso de NF_e:")).chamado(QStringLiteral("QrlChave"));
}

} // namespace zv::recebimento

#include "moc_RelEntradaConferencia.cpp"
