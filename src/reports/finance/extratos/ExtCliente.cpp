/*
 * Turns the base form's filter screen into a statement dialog: most filters are hidden, a customer
 * or supplier option is added, and a button is wired to the preview. The lists, the label, the
 * query and the print all read that option through fornecedor(). One index means the same person
 * in the name list and the code list, as both are filled in one loop. Changing the option refills
 * them and clears the selection, so a person must be chosen again before printing.
 */
#include "reports/finance/extratos/ExtCliente.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "reports/finance/extratos/Extrato.h"
#include "reports/finance/extratos/RelExtrato.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmExtratoCli::TFrmExtratoCli(QWidget* parent)
    : TFrmEntSaid(parent)
{
    setObjectName(QStringLiteral("FrmExtratoCli"));
    setWindowTitle(QStringLiteral("Extrato de Cliente ou Fornecedor"));
    Label5->setText(QStringLiteral("Extrato de Cliente / Fornecedor"));
    // Only the person, the period and the hour box of the base form stay.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label9, RDGSelecao, Label10, RDGTipo, LblCliente, CBnmProduto, LblCodigo, CBCdProduto, Label8, EdtLancamento, Label6,
             EdtCFOP, Label7, EdtSerie, LblLote, edtLote, LblTributacao, CbxTributacao, CkbServicos, CheckBox1, CheckBox2,
             CkbCancelados, CkbCFOPs, ckbExibirDadosHospitalares})
        w->setVisible(false);
    // The list's own label stands beside the name list.
    grade()->addWidget(LblGruProd, 1, 0);
    LblGruProd->setBuddy(CBCliente);
    LblGruProd->setText(QStringLiteral("Cliente"));
    CBCliente->setEnabled(true);
    CBCodigoCli->setEnabled(true);
    corCodigo(CBCodigoCli, true);

    // The order of the captions is a contract with fornecedor(): index 0 is the customer, index 1
    // the supplier. The group has to exist before FormCreate runs, because preencheListas() reads
    // it.
    RGpor = new TGrupoOpcoes(QStringLiteral("RGpor"), QStringLiteral("Opções"), {QStringLiteral("&Cliente"), QStringLiteral("&Fornecedor")}, this);
    RGpor->setItemIndex(0);
    grade()->addWidget(RGpor, 0, 0, 1, 4);

    // The screen's help: the base form's topic, then its own.
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    connect(ajuda, &QAction::triggered, this, [this] {
        Ajuda2Click();
        TFrmMdCadastro::ajudas().executa(62);
    });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(ajuda);

    connect(RGpor, &TGrupoOpcoes::clicado, this, [this] { RGporClick(); });
    // A code chosen from its list selects the same person's name.
    connect(CBCodigoCli, &QComboBox::activated, this, [this](int i) {
        // The activated signal comes only from a user's choice, so refilling the lists in code
        // does not pass through here.
        if (i >= 0)
            CBCliente->setCurrentIndex(i);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmExtratoCli::FormCreate()
{
    // The base runs first, so the dates set below win over whatever it puts there. Both ends start
    // at today, a period of one day.
    TFrmEntSaid::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTinicial->setDate(hoje);
    DTfinal->setDate(hoje);
    preencheListas();
}

bool TFrmExtratoCli::fornecedor() const { return RGpor->ItemIndex() == 1; }

void TFrmExtratoCli::preencheListas()
{
    CBCliente->clear();
    CBCodigoCli->clear();
    for (const auto& [nome, codigo] : zv::relfinanceiro::pessoasExtrato(db(), fornecedor())) {
        CBCliente->addItem(nome);
        CBCodigoCli->addItem(QString::number(codigo));
    }
    // Qt can select the first item added to an empty combo box; setting both back to -1 makes the
    // check in BitBtn1Click demand a real choice.
    CBCliente->setCurrentIndex(-1);
    CBCodigoCli->setCurrentIndex(-1);
}

void TFrmExtratoCli::RGporClick()
{
    LblGruProd->setText(fornecedor() ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    preencheListas();
}

void TFrmExtratoCli::BitBtn1Click()
{
    if (CBCliente->currentIndex() < 0 || CBCodigoCli->currentIndex() < 0) {
        zv::mensagens().informa(fornecedor() ? QStringLiteral("Você precisa selecionar um fornecedor!")
                                             : QStringLiteral("Você precisa selecionar um cliente!"));
        return;
    }
    // The header prints this text and the query takes it as a number; the list was filled through
    // QString::number, so toInt gives back the same code.
    const QString codigo = CBCodigoCli->currentText();
    TfrmRelExtrato rel(fornecedor(), this);
    rel.preenche(zv::relfinanceiro::linhasExtrato(db(), fornecedor(), codigo.toInt(), DTinicial->date(), DTfinal->date()),
                 DTinicial->date(), DTfinal->date(), CBCliente->currentText(), codigo);
    rel.Preview();
}

#include "moc_ExtCliente.cpp"
