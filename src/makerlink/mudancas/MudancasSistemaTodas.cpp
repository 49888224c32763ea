/*
 * Adds a period to the shared message window and lists the user's messages between two dates, with
 * the key columns shown. A change of either date or of the read filter leads to the base's
 * Atualiza, which calls back consulta here for the rows. Since consulta reads both date editors,
 * they must exist before the first refresh at the end of the constructor.
 */
#include "makerlink/mudancas/MudancasSistemaTodas.h"

#include "frame/data/DModulo.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormMudancasSistemaTodas::TFormMudancasSistemaTodas(int cdUsuario, QWidget* parent)
    : TBaseMudancasSistema(cdUsuario, true, parent)
{
    setObjectName(QStringLiteral("FormMudancasSistemaTodas"));
    setWindowTitle(QStringLiteral("Visualizações dos alertas do sistema "));
    DBGrid1->setToolTip(QStringLiteral("Clique na mensagem para visualizar o conteúdo."));

    GbPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    GbPeriodo->setObjectName(QStringLiteral("GbPeriodo"));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    const auto data = [this](const char* nome, const QDate& d) {
        auto* e = new QDateEdit(d, GbPeriodo);
        e->setObjectName(QLatin1String(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    // Counts days, not a calendar year: from 31/12/2023 it gives 31/12/2022, but from 31/12/2024,
    // a leap year, 01/01/2024.
    DtpDe = data("DtpDe", hoje.addDays(-365));
    DtpA = data("DtpA", hoje);
    auto* lDe = new QLabel(QStringLiteral("De"), GbPeriodo);
    lDe->setBuddy(DtpDe);
    auto* lA = new QLabel(QStringLiteral("a"), GbPeriodo);
    lA->setBuddy(DtpA);
    auto* periodo = new QHBoxLayout(GbPeriodo);
    periodo->addWidget(lDe);
    periodo->addWidget(DtpDe);
    periodo->addWidget(lA);
    periodo->addWidget(DtpA);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(GbPeriodo);
    rodape->addWidget(RgExibir);
    rodape->addStretch();
    rodape->addWidget(BtnSair, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DBGrid1);
    v->addWidget(LblDetalhes);
    v->addWidget(MemoDetalhes);
    v->addLayout(rodape);
    v->setSizeConstraint(QLayout::SetFixedSize);

    {
        // The base has connected this button to Atualiza, so its signal is held back to leave a
        // single first read.
        const QSignalBlocker b(RbTodas);
        RbTodas->setChecked(true);
    }
    // Connected after the editors have their starting dates, so only later changes read the list
    // again.
    for (QDateEdit* e : {DtpDe, DtpA})
        connect(e, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { Atualiza(); }));
    Atualiza();
}

QList<MensagensSistema::Mudanca> TFormMudancasSistemaTodas::consulta(MensagensSistema::Leitura l) const
{
    return MensagensSistema::listaPeriodo(DModulo->Conexao(), cdUsuario(), DtpDe->date(), DtpA->date(), l);
}

#include "moc_MudancasSistemaTodas.cpp"
