/*
 * Edits the print margins of one bank's cheque as a grid of seven rows by two columns. The
 * constructor builds the grid and then loads the stored layout through m_layout, which hands it to
 * mostraLayout. From there the edits hold the working values: the default button overwrites them,
 * the test button prints a sample from them, and the save button turns them into a layout that
 * m_layout compares with the one last loaded. Database work uses the connection of TTelaMdi.
 */
#include "cash/impcheque/ConfBanco.h"

#include "cash/impcheque/RelImpCheque.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TelaMdi.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zv::caixa;

// The two functions given to m_layout are its read and its display. The read takes cdBanco by
// value; the display goes through this and touches the edits, so it must not run before the
// constructor has created them.
TFrmConfBanco::TFrmConfBanco(int cdBanco, const QString& nmBanco, QWidget* parent)
    : QDialog(parent)
    , m_cdBanco(cdBanco)
    , m_nmBanco(nmBanco)
    , m_layout([cdBanco](const QSqlDatabase& db) { return zv::dominio::leLayoutCheque(db, cdBanco); },
               [this](const std::optional<zv::dominio::LayoutChequeBanco>& l) { mostraLayout(l); })
{
    setObjectName(QStringLiteral("FrmConfBanco"));
    setWindowTitle(QStringLiteral("Configuração da impressão"));
    LblBanco = new QLabel(nmBanco, this);
    LblBanco->setObjectName(QStringLiteral("LblBanco"));
    QFont f = LblBanco->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    LblBanco->setFont(f);
    LblCdBanco = new QLabel(QString::number(cdBanco), this);
    LblCdBanco->setObjectName(QStringLiteral("LblCdBanco"));
    LblCdBanco->hide();

    // The fourteen edits are direct children of one panel, so the required check sees them all.
    m_margens = new QWidget(this);
    m_margens->setObjectName(QStringLiteral("PnlMargens"));
    auto* g = new QGridLayout(m_margens);
    g->addWidget(RotuloTela(QStringLiteral("Margem Esquerda"), m_margens, true), 0, 1);
    g->addWidget(RotuloTela(QStringLiteral("Margem Superior"), m_margens, true), 0, 2);
    for (int i = 0; i < 7; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            auto* e = new QLineEdit(m_margens);
            // Names run down the columns: for i = 2 the left margin is Edit3 (2 + 1) and the top
            // margin is Edit10 (2 + 1 + 7).
            e->setObjectName(QStringLiteral("Edit%1").arg(i + 1 + 7 * lado));
            // Four digits cap a margin at 9999, so the later toInt cannot overflow.
            e->setMaxLength(4);
            e->setAlignment(Qt::AlignRight);
            AplicaFiltro(e, Filtro::SoDigito);
            MarcaObrigatorio(e);
            (lado == 0 ? EdtEsquerda : EdtSuperior)[i] = e;
        }
        QLabel* rotulo = RotuloTela(rotuloCampoCheque(i), m_margens);
        rotulo->setObjectName(QStringLiteral("LblCampo%1").arg(i + 1));
        rotulo->setBuddy(EdtEsquerda[i]);
        g->addWidget(rotulo, i + 1, 0);
        g->addWidget(EdtEsquerda[i], i + 1, 1);
        g->addWidget(EdtSuperior[i], i + 1, 2);
    }
    // Row by row: the left margin, then the top margin of each field.
    for (int i = 0; i < 7; ++i) {
        // Each call links just one pair, so the previous row's top margin has to be chained to
        // this row's left one to keep the sequence unbroken.
        if (i > 0)
            setTabOrder(EdtSuperior[i - 1], EdtEsquerda[i]);
        setTabOrder(EdtEsquerda[i], EdtSuperior[i]);
    }

    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Salvar"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Default"));
    BtnTestar = BotaoTela(this, "BtnTestar", QStringLiteral("&Testar"));
    BtnTestar->setToolTip(QStringLiteral("Visualiza um cheque de exemplo nas posições digitadas"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(LblBanco);
    raiz->addWidget(m_margens);
    raiz->addWidget(RotuloTela(QStringLiteral("Unidade: 1/96 de polegada, a partir do canto superior esquerdo do cheque."), this));
    raiz->addLayout(LinhaBotoes({BitBtn1, BtnTestar, BitBtn2, BtnMdSair}));
    // Buttons in a QDialog are auto-default, so without this Enter in an edit could press one of
    // them, for instance the one that overwrites the margins.
    for (QPushButton* b : {BitBtn1, BtnTestar, BitBtn2, BtnMdSair})
        b->setAutoDefault(false);

    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnTestar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnTestarClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because showing the layout writes into the edits.
    m_layout.carrega(TTelaMdi::db());
}

// Clears both edits of a row before filling them, so a value missing from the layout, or a missing
// layout, leaves blanks instead of the figures shown before. A stored 0 is shown as "0", distinct
// from a blank.
void TFrmConfBanco::mostraLayout(const std::optional<zv::dominio::LayoutChequeBanco>& layout)
{
    for (int i = 0; i < 7; ++i) {
        EdtEsquerda[i]->clear();
        EdtSuperior[i]->clear();
        if (!layout)
            continue;
        if (const std::optional<int>& v = layout->esquerda[i])
            EdtEsquerda[i]->setText(QString::number(*v));
        if (const std::optional<int>& v = layout->topo[i])
            EdtSuperior[i]->setText(QString::number(*v));
    }
}

QString TFrmConfBanco::registro() const
{
    // Bank 7 appears as "007". The name is put in last, so a "%1" inside it is not taken for a
    // placeholder.
    return QStringLiteral("a configuração do cheque do banco %1 - %2").arg(m_cdBanco, 3, 10, QLatin1Char('0')).arg(m_nmBanco.trimmed());
}

// Changes the edits alone; the database keeps its margins until the save button is pressed.
void TFrmConfBanco::BitBtn1Click()
{
    const PosicoesCheque& p = posicoesPadraoCheque();
    for (int i = 0; i < 7; ++i) {
        EdtEsquerda[i]->setText(QString::number(p[i].esquerda));
        EdtSuperior[i]->setText(QString::number(p[i].topo));
    }
}

void TFrmConfBanco::BitBtn2Click()
{
    // Must precede the conversion below: toInt gives 0 for an empty text, which would be stored as
    // a real margin of 0.
    if (!CamposObrigatorios(m_margens))
        return;
    zv::dominio::LayoutChequeBanco l;
    for (int i = 0; i < 7; ++i) {
        l.esquerda[i] = EdtEsquerda[i]->text().toInt();
        l.topo[i] = EdtSuperior[i]->text().toInt();
    }
    try {
        // Another station saved the same margins or deleted the bank meanwhile: said, and the dialog
        // shows the layout as stored now, which a new press compares with.
        const bool salvo = m_layout.salva(
            TTelaMdi::db(),
            [&](const std::optional<zv::dominio::LayoutChequeBanco>& carregado) {
                // Receives the layout as loaded next to the one typed, to tell which margins
                // changed. The typed one is returned as the new basis for comparison, so a second
                // save starts from these values.
                zv::dominio::gravaLayoutAlterado(TTelaMdi::db(), m_cdBanco, carregado, l, registro());
                return std::optional<zv::dominio::LayoutChequeBanco>(l);
            },
            registro());
        // A refused save ends here, without the success message.
        if (!salvo)
            return;
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
        return;
    }
    zv::mensagens().informa(QStringLiteral("Alteração OK!"));
}

PosicoesCheque TFrmConfBanco::posicoesDigitadas() const
{
    // Starts from the design positions and replaces just what converts: with left "120" and top
    // empty, the row gets 120 and keeps its design top. This lets a half-filled grid be previewed,
    // though it could not be saved.
    PosicoesCheque p = posicoesProjetoCheque();
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        const int e = EdtEsquerda[i]->text().toInt(&ok);
        if (ok)
            p[i].esquerda = e;
        const int t = EdtSuperior[i]->text().toInt(&ok);
        if (ok)
            p[i].topo = t;
    }
    return p;
}

void TFrmConfBanco::BtnTestarClick()
{
    DadosCheque d;
    d.valor = QStringLiteral("1234,56");
    // Derived from the sample amount by linhaExtensoCheque, so the words and the figures agree.
    d.extenso = linhaExtensoCheque(d.valor);
    d.nominal = QStringLiteral("NOME DO FAVORECIDO");
    d.local = QStringLiteral("CIDADE(UF),");
    d.data = zv::db::Relogio::agoraEstacao().date();
    d.numero = QStringLiteral("000000");
    // The report is a local object built from the typed positions, so a preview needs no save
    // first.
    TFrmRelImpCheque rel(d, posicoesDigitadas(), false);
    rel.Preview();
}

#include "moc_ConfBanco.cpp"
