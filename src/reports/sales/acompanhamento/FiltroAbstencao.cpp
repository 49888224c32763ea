/*
 * Builds the filter form the absence reports share and keeps its name box and code box in step.
 * Choosing a name writes its code into the disabled code box, and typing over the name clears it,
 * so a code there stands for a chosen entry. A derived screen adds its options to the layout,
 * reloads the names through preparaNome when the kind changes, and reads codigo() and
 * nomeEscolhido() when printing.
 */
#include "reports/sales/acompanhamento/FiltroAbstencao.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ConsultaPreparada.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFrmFiltroAbstencao::TFrmFiltroAbstencao(const char* nome, const QString& titulo, const QString& painel, const QStringList& tipos,
                                         const QString& rotuloPeriodo, QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(painel, this, true));
    RgOpcao = new TGrupoOpcoes(QStringLiteral("RgOpcao"), QStringLiteral("Filtro"), tipos, this, Qt::Horizontal, 2);
    raiz->addWidget(RgOpcao);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    CmbNome = new QComboBox(this);
    CmbNome->setObjectName(QStringLiteral("CmbNome"));
    CmbNome->setEditable(true);
    // Text typed and confirmed with Enter must not become a new entry, since it would have no code
    // behind it.
    CmbNome->setInsertPolicy(QComboBox::NoInsert);
    CmbNome->setMinimumWidth(280);
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    // Disabled so that the code can come only from a choice in CmbNome, not from typing.
    EdtCodigo->setEnabled(false);
    EdtCodigo->setMaximumWidth(90);
    // Created without text: the caption depends on the kind of filter, so the derived screen sets
    // it in RgOpcaoClick.
    Label1 = RotuloCampo(this, "Label1", QString(), CmbNome);
    g->addWidget(Label1, 0, 0);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Código"), EdtCodigo), 0, 1);
    g->addWidget(CmbNome, 1, 0);
    g->addWidget(EdtCodigo, 1, 1);
    opcoes = new QVBoxLayout;
    raiz->addLayout(opcoes);
    DtInicial = CampoDataTela(this, "DtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(this, "Label3", rotuloPeriodo, DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloCampo(this, "Label4", QStringLiteral("a"), dtFinal));
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    // The code of the entry chosen; a name typed over the choice undoes it and takes the code away
    // (leaving the box with a whole name of the list chooses it again).
    connect(CmbNome, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 means no entry and has no code to show. Emptying the code box is left to
        // desfazEscolhaAoDigitar and preparaNome.
        if (i >= 0)
            EdtCodigo->setText(CmbNome->itemData(i).toString());
    });
    desfazEscolhaAoDigitar(CmbNome, [this] { EdtCodigo->clear(); });
    connect(RgOpcao, &TGrupoOpcoes::clicado, this, [this] { RgOpcaoClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing the window destroys it, so it has to be created with new, and a pointer to it must
    // not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Ends in RgOpcaoClick, which is pure virtual in this class, so it must not run from this class's
// own constructor. The explicit call brings the caption and the name list into line with the first
// kind before the user clicks anything.
void TFrmFiltroAbstencao::FormCreate()
{
    TTelaMdi::FormCreate();
    // Read once, so both ends of the period start on the same day even around midnight.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
    RgOpcao->setItemIndex(0);
    RgOpcaoClick();
}

std::optional<int> TFrmFiltroAbstencao::codigo() const
{
    return codigoDoCampo(EdtCodigo);
}

// Takes the entry's text and not the text in the edit line, so a half-typed name is never
// returned; for index -1 itemText gives an empty string.
QString TFrmFiltroAbstencao::nomeEscolhido() const { return CmbNome->itemText(CmbNome->currentIndex()); }

void TFrmFiltroAbstencao::preparaNome(const ConsultaPreparada* nomes)
{
    {
        // Signals are held back while the box is emptied, so the handler that fills the code box
        // does not run; the code is cleared explicitly after the block.
        const QSignalBlocker b(CmbNome);
        CmbNome->clear();
        CmbNome->setEditText(QString());
    }
    EdtCodigo->clear();
    CmbNome->setEnabled(nomes != nullptr);
    if (!nomes)
        return;
    {
        // Qt makes the first item added to an empty box the current one. With signals on, that
        // would put the first name's code in the code box although nobody chose it.
        const QSignalBlocker b(CmbNome);
        auto q = nomes->cria(db());
        q->executa();
        // The statement must return the name first and the code second. The code is kept as the
        // item's data, where the index handler reads it.
        while (q->proxima())
            CmbNome->addItem(q->valor(0).toString(), q->valor(1).toString());
        // Undoes the automatic choice of the first item, so the user starts with an empty box and
        // no code.
        CmbNome->setCurrentIndex(-1);
        CmbNome->setEditText(QString());
    }
    CmbNome->setFocus();
}

void TFrmFiltroAbstencao::pedeNome(const QString& mensagem)
{
    zv::mensagens().informa(mensagem);
    CmbNome->setFocus();
    // lineEdit() exists only because the box was made editable in the constructor; for a plain
    // combo box it is null.
    CmbNome->lineEdit()->selectAll();
}

#include "moc_FiltroAbstencao.cpp"
