/*
 * Runs the screen that asks for a product rotation report and prints it. Clicking a filter option
 * reloads the group or region list and the manufacturer list and enables the fields that option
 * uses. The print button gathers the choices into a filter, has it validated, and then hands the
 * rows, title and month captions to a TFrmRelRotat for preview. Option numbers 0 to 5 tie the
 * radio group, the field enabling, the filter enum and the titles together, so they have to change
 * together.
 */
#include "reports/sales/rotatividade/RelVendasAno.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/rotatividade/RelRotat.h"
#include "reports/sales/rotatividade/RotatividadeProdutos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zv::relvendas::FiltroRotatividade;

TFrmRelVendasAno::TFrmRelVendasAno(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelVendasAno"));
    setWindowTitle(QStringLiteral("Relatório de rotatividade dos produtos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Rotatividade dos produtos"), this, true));
    // The position of each entry is its option number, from 0 for no filter to 5 for region with
    // manufacturer. RGOpcaoClick and BtnMdImprimirClick test these numbers directly, so inserting
    // or reordering an entry means changing both.
    RGOpcao = new TGrupoOpcoes(QStringLiteral("RGOpcao"), QStringLiteral("Filtro"),
                               {QStringLiteral("&Nenhum"), QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"),
                                QStringLiteral("Grupo &e Fabricante"), QStringLiteral("Região"), QStringLiteral("Região e Fabricante")},
                               this, Qt::Horizontal, 2);
    raiz->addWidget(RGOpcao);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    CbxNome = new QComboBox(this);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setEditable(true);
    CbxNome->setMinimumWidth(260);
    CbxCodigo = new QComboBox(this);
    CbxCodigo->setObjectName(QStringLiteral("CbxCodigo"));
    CbxCodigo->setEditable(true);
    CbxFabricante = new QComboBox(this);
    CbxFabricante->setObjectName(QStringLiteral("CbxFabricante"));
    CbxFabricante->setEditable(true);
    // A typed text that names no entry stays typed: Enter does not add it to the list.
    for (QComboBox* c : {CbxNome, CbxCodigo, CbxFabricante})
        c->setInsertPolicy(QComboBox::NoInsert);
    EdtCdFabricante = new QLineEdit(this);
    EdtCdFabricante->setObjectName(QStringLiteral("EdtCdFabricante"));
    LblNome = RotuloCampo(this, "LblNome", QStringLiteral("Grupo"), CbxNome);
    g->addWidget(LblNome, 0, 0);
    g->addWidget(CbxNome, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Código"), CbxCodigo), 0, 2);
    g->addWidget(CbxCodigo, 0, 3);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Fabricante"), CbxFabricante), 1, 0);
    g->addWidget(CbxFabricante, 1, 1);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Código"), EdtCdFabricante), 1, 2);
    g->addWidget(EdtCdFabricante, 1, 3);
    DateTimePicker1 = CampoDataTela(this, "DateTimePicker1");
    DateTimePicker1->setDisplayFormat(QStringLiteral("MM/yyyy"));
    DateTimePicker1->setToolTip(QStringLiteral("Data de refeência para montar o relatório (pega desta data 12 meses para frente)"));
    g->addWidget(RotuloCampo(this, "Label5", QStringLiteral("Mês/Ano de Referência ----->"), DateTimePicker1), 2, 0);
    g->addWidget(DateTimePicker1, 2, 1);
    RGCampo = new TGrupoOpcoes(QStringLiteral("RGCampo"), QStringLiteral("Imprimir o campo"),
                               {QStringLiteral("Estoque do Produto"), QStringLiteral("Referência do Produto")}, this);
    raiz->addWidget(RGCampo);
    CheckBox11 = new QCheckBox(QStringLiteral("Imprimir somente os produtos que foram vendidos"), this);
    CheckBox11->setObjectName(QStringLiteral("CheckBox11"));
    CheckBox11->setChecked(true);
    CheckBox11->setEnabled(false);
    raiz->addWidget(CheckBox11);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    // Name and code stay paired by their position in the two lists.
    connect(CbxNome, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 is passed over here and leaves the code list alone; when the user types
        // over a name, the handler connected below deals with the code.
        if (i >= 0)
            CbxCodigo->setCurrentIndex(i);
    });
    // The manufacturer's code travels as the item data of its entry, so this list can be in any
    // order, unlike the name and code pair, which relies on equal positions.
    connect(CbxFabricante, &QComboBox::currentIndexChanged, this, [this](int i) {
        EdtCdFabricante->setText(i < 0 ? QString() : CbxFabricante->itemData(i).toString());
    });
    // A name typed over the chosen group, region or manufacturer undoes the choice and its code: the
    // print asks for one of the list rather than title another's rows with the typed text.
    desfazEscolhaAoDigitar(CbxNome, [this] { esqueceEscolha(CbxCodigo); });
    desfazEscolhaAoDigitar(CbxFabricante, [this] { EdtCdFabricante->clear(); });
    connect(RGOpcao, &TGrupoOpcoes::clicado, this, [this] { RGOpcaoClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The window deletes itself when closed, so it has to be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Comes last so that whatever cria() starts finds the widgets and connections in place.
    cria();
}

// Sets the starting state: no filter, stock as the printed field and a reference date about a year
// back. The filter fields stay disabled until an option is clicked, because RGOpcaoClick is what
// fills and enables them.
void TFrmRelVendasAno::FormCreate()
{
    TTelaMdi::FormCreate();
    RGOpcao->setItemIndex(0);
    RGCampo->setItemIndex(0);
    // Goes back 365 days, not a calendar year: 15/03/2025 gives 15/03/2024, but 01/03/2024 gives
    // 02/03/2023 because a 29 February lies between.
    DateTimePicker1->setDate(zv::db::Relogio::agoraEstacao().date().addDays(-365));
    for (QWidget* w : std::initializer_list<QWidget*>{CbxNome, CbxCodigo, CbxFabricante, EdtCdFabricante})
        w->setEnabled(false);
}

// Rebuilds the lists from scratch on each click, so a choice made in the name list under the
// previous option is dropped. The same name and code pair serves groups and regions, which is why
// it has to be emptied before it is filled again. With option 5, for example, the name list holds
// regions and both it and the manufacturer list end up enabled.
void TFrmRelVendasAno::RGOpcaoClick()
{
    const int opcao = RGOpcao->ItemIndex();
    for (QComboBox* c : {CbxFabricante, CbxNome, CbxCodigo}) {
        // The blocker lasts for one turn of the loop and keeps the selection handlers from
        // reacting while the list is being emptied.
        const QSignalBlocker b(c);
        c->clear();
        c->setEnabled(true);
    }
    EdtCdFabricante->clear();
    for (const TCodigoNome& f : TDAOLojaConsultas::getFabricantes(false))
        CbxFabricante->addItem(f.nome, QString::number(f.codigo));
    const bool regiao = opcao == 4 || opcao == 5;
    // Options 0 and 2 load the groups as well, but the name list is disabled for them further
    // down.
    const QList<TCodigoNome> nomes = regiao ? zv::relvendas::regioesRotatividade(ConexaoAtual()) : TDAOLojaConsultas::getGrupos();
    for (const TCodigoNome& n : nomes) {
        // Name and code are added in the same turn, so index i stands for the same group or region
        // in both lists; the pairing in the constructor depends on this.
        const QSignalBlocker b1(CbxNome), b2(CbxCodigo);
        CbxNome->addItem(n.nome);
        CbxCodigo->addItem(QString::number(n.codigo));
    }
    for (QComboBox* c : {CbxFabricante, CbxNome, CbxCodigo}) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
    }
    // The code follows from the name and is not typed, so it is disabled again after the loop
    // above enabled it.
    CbxCodigo->setEnabled(false);
    // Options 0 and 2 match neither branch and keep the previous caption, beside a name list that
    // is disabled.
    if (opcao == 1 || opcao == 3)
        LblNome->setText(QStringLiteral("Grupo"));
    else if (regiao)
        LblNome->setText(QStringLiteral("Região"));
    CbxNome->setEnabled(opcao == 1 || opcao == 3 || regiao);
    CbxFabricante->setEnabled(opcao == 2 || opcao == 3 || opcao == 5);
}

// Validates before any print form is built, so a refused filter costs no query and leaves the
// screen as it was.
void TFrmRelVendasAno::BtnMdImprimirClick()
{
    zv::relvendas::FiltroRotatividadeProdutos f;
    const int opcao = RGOpcao->ItemIndex();
    // The bound keeps the cast inside the six options: an index of -1, no option selected, becomes
    // 0.
    f.opcao = static_cast<FiltroRotatividade>(qBound(0, opcao, 5));
    bool ok = false;
    const int codigo = CbxCodigo->currentText().trimmed().toInt(&ok);
    // The code is set only when the text is a whole number: "12" sets 12, while an empty text
    // fails to convert and leaves the field at its initial value for the validation to judge.
    if (ok)
        f.codigo = codigo;
    const int fabricante = EdtCdFabricante->text().trimmed().toInt(&ok);
    if (ok)
        f.fabricante = fabricante;
    // The picker displays month and year, but the date it returns still has a day in it.
    f.referencia = DateTimePicker1->date();
    const QString erro = zv::relvendas::validaRotatividadeProdutos(f);
    if (!erro.isEmpty()) {
        zv::mensagens().informa(erro);
        return;
    }
    // A local object, destroyed when this method returns, so everything it shows has to be set
    // before Preview().
    TFrmRelRotat rel(this);
    rel.mostraReferencia(RGCampo->ItemIndex() == 1);
    rel.QRMdRel.defineDados(zv::relvendas::linhasRotatividadeProdutos(ConexaoAtual(), f));
    // The names come from the selected entries, not from the text in the edit line; with no
    // selection itemText(-1) gives an empty string.
    const QString codigoTexto = CbxCodigo->currentText(), nome = CbxNome->itemText(CbxNome->currentIndex());
    const QString fabTexto = EdtCdFabricante->text(), fabNome = CbxFabricante->itemText(CbxFabricante->currentIndex());
    switch (opcao) {
    case 1:
        rel.QRLblTitulo->texto = QStringLiteral("Rotatividade - Grupo: ") + codigoTexto + QStringLiteral(" - ") + nome.toUpper();
        break;
    case 2:
        rel.QRLblTitulo->texto = QStringLiteral("Rotatividade - Fabricante: ") + fabTexto + QStringLiteral(" - ") + fabNome.toUpper();
        break;
    case 3:
        rel.QRLblTitulo->texto = QStringLiteral("Rotatividade - : ") + nome.toUpper() + QStringLiteral(" / ") + fabNome.toUpper();
        break;
    case 4:
        rel.QRLblTitulo->texto = QStringLiteral("Rotatividade - Região: ") + codigoTexto + QStringLiteral(" - ") + nome;
        break;
    case 5:
        rel.QRLblTitulo->texto = QStringLiteral("Rotatividade: ") + nome.toUpper() + QStringLiteral(" / ") + fabNome.toUpper();
        break;
    // Option 0 lands here, as does an index outside the six options.
    default:
        rel.QRLblTitulo->texto = QStringLiteral("Rotatividade de venda dos produtos");
    }
    // Captions and rows are built from the same f.referencia, so the headings cover the period
    // that was queried.
    rel.defineMeses(zv::relvendas::GradeMeses(f.referencia).cabecalhos());
    rel.Preview();
}

#include "moc_RelVendasAno.cpp"
