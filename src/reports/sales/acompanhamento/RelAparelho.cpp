/*
 * Asks for a kind of listing and a period, then previews the matching report. The constructor
 * builds the controls, FormCreate gives them their starting values, and the print button reads
 * them into a query that belongs to a report object living only for that click. The busy mark is
 * the one state kept between clicks.
 */
#include "reports/sales/acompanhamento/RelAparelho.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "reports/sales/acompanhamento/Aparelhos.h"
#include "reports/sales/acompanhamento/FrmReltivacao.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrmAparelho::TFrmAparelho(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmAparelho"));
    setWindowTitle(QStringLiteral("Relatórios de aparelhos e ativações"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de aparelhos e ativações"), this, true));
    RgOpcao = new TGrupoOpcoes(QStringLiteral("RgOpcao"), QStringLiteral("Opções"),
                               {QStringLiteral("&Venda de apararelhos"), QStringLiteral("&Ativações")}, this, Qt::Vertical);
    raiz->addWidget(RgOpcao);
    DTinicial = CampoDataTela(this, "DTinicial");
    DTfinal = CampoDataTela(this, "DTfinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), DTinicial));
    periodo->addWidget(DTinicial);
    periodo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("à"), DTfinal));
    periodo->addWidget(DTfinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // FormCreate uses the option group and both date fields, which hold no valid pointer until
    // built above, so this call stays after them.
    cria();
}

void TFrmAparelho::FormCreate()
{
    TTelaMdi::FormCreate();
    RgOpcao->setItemIndex(0);
    // The clock is read once, so both ends of the period start on the same day even around
    // midnight.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTinicial->setDate(hoje);
    DTfinal->setDate(hoje);
}

void TFrmAparelho::BitBtn1Click()
{
    // A click while a run is being built or previewed does nothing; the mark clears on any way out.
    if (m_ocupado)
        return;
    m_ocupado = true;
    // Declared before the report, so it is destroyed after it: the mark clears only once the
    // report is gone, on a normal return or an exception.
    const auto libera = qScopeGuard([this] { m_ocupado = false; });
    // Index 1 is the second option, activations; any other index prints device sales.
    const bool ativacoes = RgOpcao->ItemIndex() == 1;
    const QDate inicio = DTinicial->date(), fim = DTfinal->date();
    TFrmRelAtivacao rel(this);
    rel.defineAtivacoes(ativacoes);
    const QString periodo = inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
    rel.QRLblTitulo->texto = (ativacoes ? QStringLiteral("Ativações no período de : ") : QStringLiteral("Venda de aparelhos no período de : "))
                             + periodo;
    // The statement is prepared in the report's own query and run before the preview, with the
    // same flag and dates that made the title, so heading and rows agree.
    zv::relvendas::consultaAparelhos(ativacoes, inicio, fim).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.Preview();
}

#include "moc_RelAparelho.cpp"
