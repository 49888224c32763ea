#include "receivables/juros/cdRecJuros.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/juros/RelRecJuros.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::receber;

namespace {

QLineEdit* editJuros(QWidget* pai, const char* nome, const QString& dica = {})
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    return e;
}

QDateEdit* dataJuros(QWidget* pai, const char* nome, const QString& dica = {})
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setToolTip(dica);
    return d;
}

QPushButton* botaoJuros(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

} // namespace

TFrmCdRecJuros::TFrmCdRecJuros(const OrigemJuros& origem, QWidget* parent)
    : TTelaMdi(parent)
    , m_origem(origem)
{
    setObjectName(QStringLiteral("FrmCdRecJuros"));
    setWindowTitle(QStringLiteral("Cálculo de Juros / Multa em parcelas atrasadas"));
    montaTela();
}

QSize TFrmCdRecJuros::sizeHint() const
{
    return {980, 520};
}

void TFrmCdRecJuros::montaTela()
{
    auto* raiz = new QHBoxLayout(this);
    auto* corpo = new QVBoxLayout;
    raiz->addLayout(corpo, 1);

    auto* cab = new QGridLayout;
    EdtCdCredDeb = editJuros(this, "EdtCdCredDeb");
    EdtCliente = editJuros(this, "EdtCliente");
    for (QLineEdit* e : {EdtCdCredDeb, EdtCliente})
        e->setReadOnly(true);
    EdtCdCredDeb->setMaximumWidth(80);
    EdtJuros = editJuros(this, "EdtJuros", QStringLiteral("Taxa de juros cobrado ao dia"));
    EdtMulta = editJuros(this, "EdtMulta", QStringLiteral("Multa Cobrada"));
    // Rates with three decimals: the daily interest the settings keep, the fine a bank's slips charge.
    ligaNumeroAColuna(EdtJuros, TipoNumero::Taxa, QStringLiteral("Configuracao"), QStringLiteral("nrJurosDia"), 3);
    ligaNumeroAColuna(EdtMulta, TipoNumero::Taxa, QStringLiteral("Banco"), QStringLiteral("vlMulta"), 3);
    for (QLineEdit* e : {EdtJuros, EdtMulta}) {
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
    }
    dtDataBase = dataJuros(this, "dtDataBase", QStringLiteral("Data base para pagamento das parcelas"));
    dtDataBase->setEnabled(false);
    dtInicial = dataJuros(this, "dtInicial");
    dtFinal = dataJuros(this, "dtFinal");
    edtLancto = editJuros(this, "edtLancto", QStringLiteral("Entre com o numero do lançamento para calcular o juros no mesmo"));
    edtLancto->setMaxLength(12);
    edtLancto->setMaximumWidth(120);
    auto rotulo = [this](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, this);
        l->setBuddy(buddy);
        return l;
    };
    cab->addWidget(rotulo(QStringLiteral("Código"), EdtCdCredDeb), 0, 0);
    cab->addWidget(EdtCdCredDeb, 1, 0);
    cab->addWidget(rotulo(QStringLiteral("Cliente"), EdtCliente), 0, 1, 1, 4);
    cab->addWidget(EdtCliente, 1, 1, 1, 4);
    cab->addWidget(rotulo(QStringLiteral("Taxa de Juros (%)"), EdtJuros), 2, 0);
    cab->addWidget(EdtJuros, 3, 0);
    cab->addWidget(rotulo(QStringLiteral("Multa em (%)"), EdtMulta), 2, 1);
    cab->addWidget(EdtMulta, 3, 1);
    cab->addWidget(rotulo(QStringLiteral("Data pagamento"), dtDataBase), 2, 2);
    cab->addWidget(dtDataBase, 3, 2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(rotulo(QStringLiteral("Vencidas entre"), dtInicial));
    periodo->addWidget(dtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(dtFinal);
    periodo->addSpacing(16);
    periodo->addWidget(rotulo(QStringLiteral("Lançamento ->"), edtLancto));
    periodo->addWidget(edtLancto);
    periodo->addStretch(1);
    cab->addLayout(periodo, 4, 0, 1, 5);
    cab->setColumnStretch(4, 1);
    corpo->addLayout(cab);

    SgContas = new QTableWidget(0, kColunasJuros, this);
    SgContas->setObjectName(QStringLiteral("SgContas"));
    SgContas->setToolTip(QStringLiteral("Parcelas deste lançamento"));
    SgContas->setHorizontalHeaderLabels(titulosJuros());
    SgContas->verticalHeader()->hide();
    SgContas->setTabKeyNavigation(true);
    SgContas->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SgContas->horizontalHeader()->setStretchLastSection(true);
    // The note typed into an instalment is stored with its first 200 characters: no more can be typed.
    limitaCelulasAColuna(SgContas, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 200, jObservacao);
    corpo->addWidget(SgContas, 1);

    auto* rodape = new QHBoxLayout;
    EdtTotal = editJuros(this, "EdtTotal");
    EdtTotal->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtTotal->setMaximumWidth(120);
    LblTotal = new QLabel(QStringLiteral("0,00"), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblValorTotal = new QLabel(QStringLiteral("0,00"), this);
    LblValorTotal->setObjectName(QStringLiteral("LblValorTotal"));
    for (QLabel* l : {LblTotal, LblValorTotal})
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    rodape->addWidget(rotulo(QStringLiteral("Valor Total"), EdtTotal));
    rodape->addWidget(EdtTotal);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(QStringLiteral("Juros + Multa ="), this));
    rodape->addWidget(LblTotal);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(QStringLiteral("Total ="), this));
    rodape->addWidget(LblValorTotal);
    rodape->addStretch(1);
    corpo->addLayout(rodape);

    auto* botoes = new QVBoxLayout;
    BtnMdExcluir = botaoJuros(this, "BtnMdExcluir", QStringLiteral("Calcular &taxas"),
                              QStringLiteral("Calcula o juros e a multa de cada parcela em atraso mostrada na grid"));
    BtnMdSalvar = botaoJuros(this, "BtnMdSalvar", QStringLiteral("&Salvar"));
    BtnMdCancelar = botaoJuros(this, "BtnMdCancelar", QStringLiteral("&Cancelar"));
    BitBtn1 = botaoJuros(this, "BitBtn1", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir simulação"));
    BtnMdSair = botaoJuros(this, "BtnMdSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {BtnMdExcluir, BtnMdSalvar, BtnMdCancelar, BitBtn1, BtnMdSair})
        botoes->addWidget(b);
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    BtnMdSalvar->setEnabled(false);
    BtnMdCancelar->setEnabled(false);

    connect(BtnMdExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdExcluirClick(); }));
    connect(BtnMdSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSalvarClick(); }));
    connect(BtnMdCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdCancelarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // "&Imprimir" is the form's cancel button: Esc prints the simulation.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(dtInicial, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { recarrega(); }));
    connect(dtFinal, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { recarrega(); }));
    connect(edtLancto, &QLineEdit::editingFinished, this, zv::guardado(this, [this] {
                if (edtLancto->isModified()) {
                    edtLancto->setModified(false);
                    recarrega();
                }
            }));
    connect(EdtJuros, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { saiTaxa(EdtJuros); }));
    connect(EdtMulta, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { saiTaxa(EdtMulta); }));
}

void TFrmCdRecJuros::FormCreate()
{
    m_carregando = true;
    EdtCdCredDeb->setText(QString::number(m_origem.cdPessoa));
    EdtCliente->setText(m_origem.nomeDevedor);
    mostraNumero(EdtJuros, taxaDigitada(m_origem.juros));
    mostraNumero(EdtMulta, taxaDigitada(m_origem.multa));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtDataBase->setDate(hoje);
    dtInicial->setDate(hoje.addDays(-3650));
    dtFinal->setDate(hoje);
    m_carregando = false;
    CarregaParcelas();
    if (m_origem.tela)
        m_origem.tela->setEnabled(false);
}

void TFrmCdRecJuros::FormClose()
{
    if (m_origem.tela)
        m_origem.tela->setEnabled(true);
}

bool TFrmCdRecJuros::eventFilter(QObject* o, QEvent* e)
{
    // Entering a rate box discards a computation, as changing the period does.
    if (e->type() == QEvent::FocusIn && (o == EdtJuros || o == EdtMulta) && !m_carregando)
        zv::protege(this, [this] { recarrega(); });
    return TTelaMdi::eventFilter(o, e);
}

void TFrmCdRecJuros::saiTaxa(QLineEdit* e)
{
    mostraNumero(e, numeroDoCampo(e));
}

void TFrmCdRecJuros::recarrega()
{
    if (m_carregando)
        return;
    CarregaParcelas();
    BtnMdSalvar->setEnabled(false);
    BtnMdCancelar->setEnabled(false);
}

QList<QStringList> TFrmCdRecJuros::linhas() const
{
    QList<QStringList> r;
    for (int i = 0; i < SgContas->rowCount(); ++i) {
        QStringList l;
        for (int c = 0; c < kColunasJuros; ++c)
            l << (SgContas->item(i, c) ? SgContas->item(i, c)->text() : QString());
        r << l;
    }
    return r;
}

void TFrmCdRecJuros::defineLinhas(const QList<QStringList>& linhas)
{
    SgContas->clearContents();
    SgContas->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < kColunasJuros; ++c) {
            auto* item = new QTableWidgetItem(c < linhas[i].size() ? linhas[i][c] : QString());
            if (c == jParcela)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c != jDocumento && c != jVencimento && c != jLancto && c != jObservacao && c != jStatus)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SgContas->setItem(i, c, item);
        }
    SgContas->resizeColumnsToContents();
}

void TFrmCdRecJuros::CarregaParcelas()
{
    FiltroJuros f;
    f.cdPessoa = m_origem.cdPessoa;
    f.inicial = dtInicial->date();
    f.final = dtFinal->date();
    f.dataInicio = zv::db::Relogio::dataExecucao();
    f.lancamento = edtLancto->text();
    f.base = dtDataBase->date();
    m_listadas = carregaParcelasJuros(db(), f);
    QList<QStringList> r;
    for (const ParcelaJuros& p : m_listadas)
        r << p.celulas;
    defineLinhas(r);
    EdtTotal->setText(somaColuna(r, jSaldo).formata(2));
}

void TFrmCdRecJuros::BtnMdCancelarClick()
{
    CarregaParcelas();
    BtnMdExcluir->setEnabled(true);
    BtnMdSalvar->setEnabled(false);
    BtnMdCancelar->setEnabled(false);
    LblTotal->setText(QStringLiteral("0,00"));
    LblValorTotal->setText(EdtTotal->text());
}

void TFrmCdRecJuros::BtnMdExcluirClick()
{
    BtnMdCancelarClick();
    QList<QStringList> r = linhas();
    const zv::Currency juros = calculaJurosMulta(r, numeroDoCampo(EdtMulta), numeroDoCampo(EdtJuros));
    defineLinhas(r);
    const zv::Currency total = somaColuna(r, jSaldo);
    LblTotal->setText(juros.formata(2));
    LblValorTotal->setText((juros + total).formata(2));
    if (total != zv::Currency()) {
        BtnMdSalvar->setEnabled(true);
        BtnMdCancelar->setEnabled(true);
        return;
    }
    zv::mensagens().informa(QStringLiteral("Este cliente não possui parcelas vencidas!"));
    fecha();
}

void TFrmCdRecJuros::BtnMdSalvarClick()
{
    // The save writes instalments: it needs the right to change receivables.
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja atualizar a(s) parcela(s)?"))) {
        BtnMdCancelarClick();
        return;
    }
    GravacaoJuros g;
    g.cdPessoa = m_origem.cdPessoa;
    g.listadas = m_listadas;
    g.linhas = linhas();
    g.hoje = zv::db::Relogio::agoraEstacao().date();
    try {
        if (!salvaJuros(db(), g))
            return;
    } catch (const ParcelaAlterada& e) {
        zv::mensagens().avisa(e.mensagem());
        BtnMdCancelarClick();
        return;
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\r")));
        BtnMdCancelarClick();
        return;
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    if (m_origem.aposSalvar)
        m_origem.aposSalvar();
    fecha();
}

void TFrmCdRecJuros::BitBtn1Click()
{
    TFrmRelRecJuros rel(this);
    rel.QRLblCliente->texto = QStringLiteral("Cliente: ") + EdtCliente->text();
    rel.QRLblJuros->texto = QStringLiteral("Taxa de Juros diária (%): ") + EdtJuros->text();
    rel.QRLblMulta->texto = QStringLiteral("Multa (%): ") + EdtMulta->text();
    rel.QRLblDataBase->texto = QStringLiteral("Data base para vencimento: ") + dtDataBase->date().toString(QStringLiteral("dd/MM/yyyy"));
    rel.QRMdRel.defineDados(dadosSimulacao(linhas()));
    rel.Preview();
}

#include "moc_cdRecJuros.cpp"
