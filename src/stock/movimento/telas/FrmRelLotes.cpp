/*
 * Turns a choice of products and an optional expiry range into the lots query and lays the result
 * out as a report grouped by product. The radio id drives the screen: 0 asks for all products,
 * while 1, 2 and 3 decide what the single combo lists and which of the three codes the query
 * receives. Picking an option refills the combo, so at print time its code is read under the
 * option that filled it. The dates reach the query only when the validity box is checked.
 */
#include "stock/movimento/telas/FrmRelLotes.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::rel;

TFormRelLotes::TFormRelLotes(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormRelLotes"));
    setWindowTitle(QStringLiteral("Relatório dos lotes dos produtos"));
    auto* raiz = new QVBoxLayout(this);
    auto* gb = new QGroupBox(QStringLiteral("Opções"), this);
    gb->setObjectName(QStringLiteral("rgOpcoes"));
    auto* gl = new QVBoxLayout(gb);
    rgOpcoes = new QButtonGroup(gb);
    // The position of each text becomes its button id, 0 to 3, and both rgOpcoesClick and
    // btnImprimirClick compare against those numbers. Reordering or inserting an option means
    // changing both methods.
    const QStringList opcoes = {QStringLiteral("Todos os Produtos"), QStringLiteral("Selecionar um Produto"),
                                QStringLiteral("Selecionar um Fabricante"), QStringLiteral("Selecionar um Grupo")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], gb);
        b->setObjectName(QStringLiteral("rgOpcoes%1").arg(i));
        rgOpcoes->addButton(b, i);
        gl->addWidget(b);
    }
    // Checking a button in code does not emit idClicked, so rgOpcoesClick does not run for this
    // initial choice. That is why the label and the combo are hidden by hand further down.
    rgOpcoes->button(0)->setChecked(true);
    raiz->addWidget(gb);
    lblLista = RotuloCampo(this, "lblLista", QString());
    cbxLista = new QComboBox(this);
    cbxLista->setObjectName(QStringLiteral("cbxLista"));
    cbxLista->setMinimumWidth(380);
    // No member keeps the helper: the other methods get it back from the combo through
    // TListaCodigos::de, so it has to be created before any of them runs.
    new TListaCodigos(cbxLista, TListaCodigos::Forma::NomeCodigo);
    lblLista->setBuddy(cbxLista);
    lblLista->hide();
    cbxLista->hide();
    raiz->addWidget(lblLista);
    raiz->addWidget(cbxLista);
    auto* lv = new QHBoxLayout;
    ckbValidade = new QCheckBox(QStringLiteral("Com validade entre:"), this);
    ckbValidade->setObjectName(QStringLiteral("ckbValidade"));
    dtpInicial = CampoDataTela(this, "dtpInicial");
    dtpFinal = CampoDataTela(this, "dtpFinal");
    lv->addWidget(ckbValidade);
    lv->addWidget(dtpInicial);
    lv->addWidget(RotuloTela(QStringLiteral("e"), this));
    lv->addWidget(dtpFinal);
    lv->addStretch();
    raiz->addLayout(lv);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    connect(rgOpcoes, &QButtonGroup::idClicked, this, zv::guardado(this, [this](int id) { rgOpcoesClick(id); }));
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the screen once it closes, so it must be created on the heap and not used by its
    // caller afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFormRelLotes::FormCreate()
{
    // Both ends start on the workstation's current date, which makes the initial range a single
    // day.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtpInicial->setDate(hoje);
    dtpFinal->setDate(hoje);
}

void TFormRelLotes::rgOpcoesClick(int opcao)
{
    // Emptied before the new fill, so that a code from the former option cannot be taken for one
    // of the new kind. With option 0 the combo stays empty and hidden.
    cbxLista->clear();
    const bool lista = opcao > 0;
    lblLista->setVisible(lista);
    cbxLista->setVisible(lista);
    if (opcao == 1) {
        lblLista->setText(QStringLiteral("Descrição do Produto | Código"));
        // The three -1 stand for no group, no subgroup and no supplier, in the order
        // TFrmPosicaoEstoque::preencheProdutos passes them.
        TListaCodigos::de(cbxLista)->preencheRegistros(TNEGLojaConsultas::getProdutos(-1, -1, -1, false, false));
    } else if (opcao == 2) {
        lblLista->setText(QStringLiteral("Fabricante | Código"));
        TListaCodigos::de(cbxLista)->preencheRegistros(TNEGLojaConsultas::getFabricantes(true));
    } else if (opcao == 3) {
        lblLista->setText(QStringLiteral("Grupo | Código"));
        TListaCodigos::de(cbxLista)->preencheRegistros(TNEGLojaConsultas::getGrupos());
    }
}

void TFormRelLotes::btnImprimirClick()
{
    const int opcao = rgOpcoes->checkedId();
    // At most one of the three codes below differs from -1. With option 2 and manufacturer 15
    // chosen, the query gets product -1, manufacturer 15 and group -1.
    const int codigo = opcao > 0 ? TListaCodigos::de(cbxLista)->codigoOu(-1) : -1;
    const int produto = opcao == 1 ? codigo : -1;
    const int fabricante = opcao == 2 ? codigo : -1;
    const int grupo = opcao == 3 ? codigo : -1;
    const bool validade = ckbValidade->isChecked();
    ConsultaPreparada c = TNEGLojaConsultas::getRelatorioLotesValidades(produto, fabricante, grupo, validade);
    // The dates are bound under the same flag that was given to the query builder, so the two must
    // change together.
    if (validade)
        c.param(QStringLiteral("dtInicial"), dtpInicial->date()).param(QStringLiteral("dtFinal"), dtpFinal->date());
    const auto q = c.cria(db());
    q->executa();
    TformMDRel3 rel(this);
    Relatorio& r = rel.QuickRep1;
    r.definePapel(Papel::Carta);
    // Read after the paper is set, as the last column takes whatever width is left beyond 176.
    const double l = r.larguraUtil();
    r.defineDados(Dados::deConsulta(*q));
    // Unlike the stock position screen, this one does not test for an empty result; the report is
    // told to print anyway.
    r.imprimeVazio = true;
    rel.QRLabel8->texto = QStringLiteral("Relatório de lotes dos produtos");
    rel.QRLabel8->visivel = true;
    Banda& cab = r.banda(TipoBanda::CabecalhoColunas, 6);
    // Each column starts one unit after the former ends: Descrição covers 17 to 84 and Preço
    // begins at 85. The group header, detail and footer repeat these positions by hand, so a
    // column has to be moved in all of them.
    const struct { const char* titulo; double x, w; } titulos[] = {{"Código", 0, 16},     {"Descrição", 17, 67}, {"Preço", 85, 21},
                                                                   {"Quantidade", 107, 20}, {"Lote", 128, 26},     {"Validade", 155, 20},
                                                                   {"Fabricação", 176, l - 176}};
    for (const auto& t : titulos)
        cab.texto(t.x, 0, t.w, 5, QString::fromUtf8(t.titulo)).negrito();
    cab.linha(0, 5.5, l, 5.5);
    // Code, description and price sit in the group header and print once per product, with its
    // lots as detail lines below.
    Grupo& g = r.grupo(QStringLiteral("codigo"));
    Banda& gc = g.cabecalho(5);
    gc.campo(0, 0, 16, 5, QStringLiteral("codigo")).negrito();
    gc.campo(17, 0, 67, 5, QStringLiteral("descricao")).negrito().comQuebra(); // a long name wraps, the band growing to hold it
    // As wide as a price in the millions in bold ("1.234.567,89").
    gc.campo(85, 0, 21, 5, QStringLiteral("vlPreco")).comMascara(QStringLiteral("#,##0.00")).aDireita().negrito();
    Banda& d = r.banda(TipoBanda::Detalhe, 5);
    d.campo(107, 0, 20, 5, QStringLiteral("nrQtd")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    d.campo(128, 0, 26, 5, QStringLiteral("Lote"));
    d.campo(155, 0, 20, 5, QStringLiteral("Validade")).comMascara(QStringLiteral("dd/MM/yyyy"));
    d.campo(176, 0, l - 176, 5, QStringLiteral("dtFabricacao")).comMascara(QStringLiteral("dd/MM/yyyy"));
    Banda& gr = g.rodape(6);
    gr.texto(88, 0.5, 18, 5, QStringLiteral("Total:")).negrito().aDireita();
    // Same position and width as the nrQtd field of the detail, so the sum falls under the
    // quantities it adds.
    gr.total(107, 0.5, 20, 5, Agregado::Soma, QStringLiteral("nrQtd")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    rel.Preview();
}

#include "moc_FrmRelLotes.cpp"
