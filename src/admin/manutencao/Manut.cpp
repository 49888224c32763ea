/*
 * Builds the screen for bulk clean-ups of the records and runs the chosen ones as one unit. The
 * constructor lays out a row for each action, FormCreate fills in configured days, and a confirmed
 * click goes through BtnConfirmarClick to ExecutaManutencao. That method opens the outer
 * transaction and calls executaEscolhas, which turns each ticked box into a call on a DAO, with
 * corte supplying the cut-off dates. Errors travel up to ExecutaManutencao, which records and
 * reports them. The check boxes and day boxes carry the choices between these steps.
 */
#include "admin/manutencao/Manut.h"
#include "admin/manutencao/ElementosTela.h"

#include "domain/documentos/DAODocumento.h"
#include "domain/posvenda/DAOChamado.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/produtos/DAOProduto.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "frame/shell/Principal.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TFrmManut::TFrmManut(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmManut"));
    setWindowTitle(QStringLiteral("Manutenção dos cadastros"));

    auto* titulo = zv::admin::criaTitulo(QStringLiteral("Manutenção dos cadastros"), this);

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(grupo);
    g->addWidget(new QLabel(QStringLiteral("<b>Desativar</b>"), grupo), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("<b>Quantidade de dias</b>"), grupo), 0, 1);
    // Adds one row below those present: the headings fill row 0, so rowCount gives 1 for the first
    // action and 7 for the seventh. The new widgets go back through cb and dias; a null dias makes
    // a row without a days box.
    auto linha = [&](QCheckBox*& cb, const char* nome, const QString& texto, QLineEdit** dias, const char* nomeDias) {
        const int r = g->rowCount();
        cb = new QCheckBox(texto, grupo);
        cb->setObjectName(QString::fromLatin1(nome));
        g->addWidget(cb, r, 0);
        if (!dias)
            return;
        auto* e = new QLineEdit(grupo);
        e->setObjectName(QString::fromLatin1(nomeDias));
        // Matches the unticked check box; only the pairs listed in pares are enabled later.
        e->setEnabled(false);
        e->setMaxLength(3);
        e->setFixedWidth(60);
        e->setAlignment(Qt::AlignRight);
        AplicaFiltro(e, Filtro::SoDigito);
        // Three typed characters at most; a longer configured value stays until the user edits it.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setMaxLength(std::max(3, int(t.size()))); });
        // An emptied box becomes 0 once editing ends, because corte refuses an empty text; 0 days
        // makes today the cut-off.
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (e->text().isEmpty())
                e->setText(QStringLiteral("0"));
        });
        g->addWidget(e, r, 1);
        *dias = e;
    };
    linha(CheckBox1, "CheckBox1", QStringLiteral("Produtos com Estoque = 0 e sem Movimentação a"), &EdtProduto, "EdtProduto");
    linha(CheckBox2, "CheckBox2", QStringLiteral("Clientes sem Movimentação a"), &EdtCliente, "EdtCliente");
    linha(CheckBox3, "CheckBox3", QStringLiteral("Fornecedores sem Movimentação a"), &EdtFornecedor, "EdtFornecedor");
    linha(CheckBox4, "CheckBox4", QStringLiteral("Excluir Pré-Vendas / Orçamentos Anteriores a"), &EdtPrevenda, "EdtPrevenda");
    linha(CheckBox5, "CheckBox5", QStringLiteral("Excluir Ajustes de Estoque Anteriores a"), &EdtAjuste, "EdtAjuste");
    linha(CheckBox6, "CheckBox6", QStringLiteral("Excluir Produtos ou Serviços sem Movimentação"), nullptr, nullptr);
    CheckBox6->setToolTip(QStringLiteral("Exclui todos os produtos que nunca foram usados pelo sistema"));
    linha(CheckBox7, "CheckBox7", QStringLiteral("Baixar os chamados abertos anteriores a"), &EdtChamados, "EdtChamados");
    EdtAjuste->setText(QStringLiteral("365"));
    EdtChamados->setText(QStringLiteral("365"));
    // The pre-sale days stay at the configured value: its box does not follow its check box.
    const std::pair<QCheckBox*, QLineEdit*> pares[] = {
        {CheckBox1, EdtProduto}, {CheckBox2, EdtCliente}, {CheckBox3, EdtFornecedor}, {CheckBox5, EdtAjuste}, {CheckBox7, EdtChamados}};
    // The signal carries both states, so when executaEscolhas clears a box after its action, the
    // days box is disabled again.
    for (const auto& [cb, e] : pares)
        connect(cb, &QCheckBox::toggled, e, &QLineEdit::setEnabled);

    auto* aviso = new QLabel(QStringLiteral("Esta rotina é irreversível, é aconselhavel que você tire um backup antes de confirmar.  "
                                            "Pense bem e verifique a quantidade de dias que você selecionou na coluna da quantidade de dias."),
                             this);
    aviso->setObjectName(QStringLiteral("LblAviso"));
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto* botoes = zv::admin::criaBotoesConfirmarSair(this, BtnConfirmar, BtnSair);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    raiz->addWidget(grupo);
    raiz->addWidget(aviso);
    raiz->addLayout(botoes);
    setMinimumWidth(460);

    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

void TFrmManut::FormCreate()
{
    // The limit must be raised before setText, since QLineEdit cuts a text to its maximum length:
    // "1000" needs a limit of 4. A null value leaves the box empty, which corte rejects if that
    // row is run as it stands.
    auto poe = [](QLineEdit* e, const QVariant& v) {
        const QString t = v.isNull() ? QString() : v.toString();
        // A configured value may be longer than what the user can type.
        e->setMaxLength(std::max(3, int(t.size())));
        e->setText(t);
    };
    const QVariant desativa = LeValorConfiguracao(db(), QStringLiteral("dsDesativaCliente"));
    for (QLineEdit* e : {EdtProduto, EdtCliente, EdtFornecedor})
        poe(e, desativa);
    poe(EdtPrevenda, LeValorConfiguracao(db(), QStringLiteral("DiasOrcamento")));
}

void TFrmManut::BtnConfirmarClick()
{
    if (zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja realizar a manutenção do cadastro?")))
        ExecutaManutencao();
}

// Spaces around the number are ignored. With 30 in the box on 31 March the cut-off is 1 March.
QDate TFrmManut::corte(const QLineEdit* dias)
{
    bool ok = false;
    const int n = dias->text().trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Quantidade de dias inválida: \"%1\".").arg(dias->text()));
    return zv::db::Relogio::agoraEstacao().date().addDays(-n);
}

// Runs inside the transaction of ExecutaManutencao and catches nothing: the first failure skips
// the remaining actions and the event row.
void TFrmManut::executaEscolhas()
{
    const QSqlDatabase c = db();
    // Each box is cleared as soon as its statement has run.
    if (CheckBox1->isChecked()) {
        // Products without stock, composition or movement since the cut-off go inactive.
        const QDate d = corte(EdtProduto);
        zv::db::Transacao t(c);
        TDAOProduto::DesativaSemMovimentoDesde(t, d);
        t.confirma();
        CheckBox1->setChecked(false);
    }
    // Persons and documents are cleaned by their stores.
    if (CheckBox2->isChecked()) {
        TDAOPessoa::inativaClientesSemMovimento(c, corte(EdtCliente));
        CheckBox2->setChecked(false);
    }
    if (CheckBox3->isChecked()) {
        TDAOPessoa::inativaFornecedoresSemMovimento(c, corte(EdtFornecedor));
        CheckBox3->setChecked(false);
    }
    if (CheckBox4->isChecked()) {
        TDAODocumento::apagaOrcamentosAte(c, corte(EdtPrevenda));
        CheckBox4->setChecked(false);
    }
    if (CheckBox5->isChecked()) {
        TDAODocumento::apagaAjustesAte(c, corte(EdtAjuste));
        CheckBox5->setChecked(false);
    }
    // Has no cut-off date. It comes after the quotes and adjustments were deleted on this same
    // connection, so it works on the tables as those steps left them.
    if (CheckBox6->isChecked()) {
        zv::db::Transacao t(c);
        TDAOProduto::ExcluiSemUso(t);
        t.confirma();
        CheckBox6->setChecked(false);
    }
    if (CheckBox7->isChecked()) {
        // The date is worked out before the inner transaction opens, so an invalid number of days
        // throws with nothing begun at this level.
        const QDate d = corte(EdtChamados);
        zv::db::Transacao t(c);
        TDAOChamado::FechaAte(t, d);
        t.confirma();
        CheckBox7->setChecked(false);
    }
    // Written once for the run, after the last action, however many boxes were ticked.
    GravaEvento(QStringLiteral("Exclusão de dados obsoletos"), QString(), QStringLiteral("14"));
}

void TFrmManut::ExecutaManutencao()
{
    BtnConfirmar->setEnabled(false);
    // Both endings call this before their message, so the button works again after a failure too.
    // The status panel is cleared only when the screen sits in the main form; elsewhere the cast
    // gives null and the step is skipped.
    auto fim = [this] {
        if (auto* principal = qobject_cast<TFormPrincipal*>(window()))
            if (QLabel* painel = principal->painelStatus(1))
                painel->setText(QStringLiteral(" "));
        BtnConfirmar->setEnabled(true);
    };
    try {
        zv::db::Transacao t(db());
        executaEscolhas();
        t.confirma();
    } catch (const std::exception& e) {
        fim();
        // The outer transaction object was destroyed before this handler began, so the error is
        // recorded outside the transaction that failed.
        RegistraErro(QStringLiteral("TFrmManut.ExecutaManutencao"), QString::fromUtf8(e.what()));
        zv::mensagens().erro(QStringLiteral("Não foi possível completar esta rotina!"));
        return;
    }
    fim();
    zv::mensagens().informa(QStringLiteral("Manutenção realizada com sucesso!"));
}

#include "moc_Manut.cpp"
