/*
 * Runs the screen that chooses a filter and a reference date and previews what customers bought
 * over twelve months. The constructor builds the widgets, ties each name box to its code field and
 * calls cria() last; FormCreate sets the starting choices and has RGOpcaoClick load the lists.
 * Printing gathers the choices into a FiltroRotatividadeClientes, validates it, fetches the rows
 * and hands them to the report form. The index of RGOpcao drives it all, as it is cast straight to
 * FiltroClientes.
 */
#include "reports/sales/rotatividade/RotatividadeClientes.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CorHabilitacao.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/rotatividade/RelRotatividadeCliente.h"
#include "reports/sales/rotatividade/RotatividadeComprasClientes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// The box is editable so a name can be typed, and NoInsert keeps the typed text from becoming a
// list entry that has no code behind it.
QComboBox* comboNomes(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(280);
    return c;
}

// Display only: the code follows from the name chosen in the box beside it, so typing here is
// blocked.
QLineEdit* campoCodigo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setMaximumWidth(90);
    return e;
}

} // namespace

TFrmRotatividadeVendas::TFrmRotatividadeVendas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRotatividadeVendas"));
    setWindowTitle(QStringLiteral("Rotatividade das compras de clientes"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Rotatividade de compras dos clientes"), this, true));
    // The captions must stand in the order of FiltroClientes, since the position is cast to the
    // enum: the sixth, "&Fabricante", has index 5, which is FiltroClientes::Fabricante.
    RGOpcao = new TGrupoOpcoes(QStringLiteral("RGOpcao"), QStringLiteral("Selecionar"),
                               {QStringLiteral("&Nenhum"), QStringLiteral("&Tipo de Cliente"), QStringLiteral("R&egião/Rota"),
                                QStringLiteral("&Vendedor"), QStringLiteral("&Cliente"), QStringLiteral("&Fabricante"),
                                QStringLiteral("F&abricante/Grupo"), QStringLiteral("Fa&bricante/Vendedor")},
                               this, Qt::Horizontal, 2);
    raiz->addWidget(RGOpcao);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    CbxFabricante = comboNomes(this, "CbxFabricante");
    EdtCdFabricante = campoCodigo(this, "EdtCdFabricante");
    CBx2 = comboNomes(this, "CBx2");
    Edt2 = campoCodigo(this, "Edt2");
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("Nenhum"), CbxFabricante);
    Lbl2 = RotuloCampo(this, "Lbl2", QStringLiteral("Nenhum"), CBx2);
    g->addWidget(Label1, 0, 0);
    g->addWidget(CbxFabricante, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Código"), EdtCdFabricante), 0, 2);
    g->addWidget(EdtCdFabricante, 0, 3);
    g->addWidget(Lbl2, 1, 0);
    g->addWidget(CBx2, 1, 1);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Código"), Edt2), 1, 2);
    g->addWidget(Edt2, 1, 3);
    DateTimePicker1 = CampoDataTela(this, "DateTimePicker1");
    DateTimePicker1->setToolTip(QStringLiteral("Data de refeência para montar o relatório (pega desta data 12 meses para frente)"));
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Data de Referência -->"), DateTimePicker1), 2, 0);
    g->addWidget(DateTimePicker1, 2, 1);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    // Each name gives its code; a typed name that is not listed, or none, leaves the code empty.
    (new TListaCodigos(CbxFabricante))->mostraCodigoEm(EdtCdFabricante);
    (new TListaCodigos(CBx2))->mostraCodigoEm(Edt2);
    connect(RGOpcao, &TGrupoOpcoes::clicado, this, [this] { RGOpcaoClick(); });
    new TImpressaoGuardada(BtnMdImprimir, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing destroys the form, so it must be created with new, and no pointer to it may be used
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// RGOpcaoClick is called directly at the end, so the lists, captions and enabled boxes agree with
// option 0 before the user clicks anything.
void TFrmRotatividadeVendas::FormCreate()
{
    TTelaMdi::FormCreate();
    RGOpcao->setItemIndex(0);
    // Opened on 15 March 2023 this gives 15 March 2022, so the twelve columns run from March 2022
    // to February 2023.
    DateTimePicker1->setDate(zv::db::Relogio::agoraEstacao().date().addDays(-365));
    RGOpcaoClick();
}

// Reloads both lists for the chosen option. The index is bounded to 0..7, the range of
// FiltroClientes, so a negative one counts as Nenhum.
void TFrmRotatividadeVendas::RGOpcaoClick()
{
    const auto opcao = static_cast<FiltroClientes>(qBound(0, RGOpcao->ItemIndex(), 7));
    const QList<TCodigoNome> primeira = primeiraListaClientes(ConexaoAtual(), opcao);
    const QList<TCodigoNome> segunda = segundaListaClientes(ConexaoAtual(), opcao);
    TListaCodigos::de(CbxFabricante)->preencheRegistros(primeira);
    TListaCodigos::de(CBx2)->preencheRegistros(segunda);
    // A code left over from the previous option would belong to another list, so both fields are
    // emptied.
    EdtCdFabricante->clear();
    Edt2->clear();
    Label1->setText(rotuloPrimeiraLista(opcao));
    const bool segundaUsada = opcao == FiltroClientes::FabricanteGrupo || opcao == FiltroClientes::FabricanteVendedor;
    // rotuloSegundaLista gives an empty text for the other options, so the caption is left as it
    // was beside the disabled box.
    if (segundaUsada)
        Lbl2->setText(rotuloSegundaLista(opcao));
    habilitaComCor(CbxFabricante, opcao != FiltroClientes::Nenhum);
    habilitaComCor(CBx2, segundaUsada);
}

// The codes come from the lists, not from the text of the code fields; those fields serve the
// title only. Each failed check informs the user and returns before the report form is built.
void TFrmRotatividadeVendas::BtnMdImprimirClick()
{
    FiltroRotatividadeClientes f;
    f.opcao = static_cast<FiltroClientes>(qBound(0, RGOpcao->ItemIndex(), 7));
    f.codigo = TListaCodigos::de(CbxFabricante)->codigo();
    f.segundo = TListaCodigos::de(CBx2)->codigo();
    f.referencia = DateTimePicker1->date();
    const QString erro = validaRotatividadeClientes(f);
    if (!erro.isEmpty()) {
        zv::mensagens().informa(erro);
        return;
    }
    LinhasRotatividadeClientes linhas = linhasRotatividadeClientes(ConexaoAtual(), f);
    if (linhas.dados.vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existe lançamento a ser impresso! "));
        return;
    }
    TFrmRelRotatividade rel(this);
    rel.QRLblTitulo->texto = tituloRotatividadeClientes(f.opcao, EdtCdFabricante->text(), CbxFabricante->currentText(), Edt2->text());
    // Built from the same date that linhasRotatividadeClientes uses for its grid, so each heading
    // stands over its own month.
    rel.defineMeses(GradeMeses(f.referencia).cabecalhos());
    rel.defineTotais(linhas.totais);
    // The rows are moved into the report, so linhas.dados must not be read after this.
    rel.QRMdRel.defineDados(std::move(linhas.dados));
    rel.Preview();
}

#include "moc_RotatividadeClientes.cpp"
