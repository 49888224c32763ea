#include "admin/manutencao/Manut.h"
#include "admin/manutencao/ElementosTela.h"

#include "domain/documentos/DAODocumento.h"
#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "frame/session/Permissoes.h"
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

namespace {

// A product stays active while it is an item of a launch, purchase order, quotation or service
// call dated on or after the cut-off. Null product codes of those tables never match.
const QString SqlProdutos = QStringLiteral(
    "UPDATE Produto SET dsAtivo = 'N' WHERE nrQtdreal = 0 AND nrQtdContab = 0 AND tipoComposicao = 0 "
    "AND cdProduto NOT IN ("
    "SELECT I.cdProduto FROM IteLcto I, Lancto L WHERE L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa "
    "AND L.dsStatus = I.dsStatus AND L.dtEmissao >= :DATA1 AND I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
    "UNION SELECT I.cdProduto FROM ItePedComp I, PedidoCompra P WHERE P.nrLancto = I.nrLancto AND P.dtEmissao >= :DATA2 "
    "AND I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
    "UNION SELECT I.cdProduto FROM IteCotacao I, Cotacao P WHERE P.nrCotacao = I.nrCotacao AND P.dtData >= :DATA3 "
    "GROUP BY I.cdProduto "
    "UNION SELECT I.cdProduto FROM IteChamado I, Chamado P WHERE P.cdChamado = I.cdChamado AND P.dtData >= :DATA4 "
    "GROUP BY I.cdProduto)");

// Similar products pair two products: a product of either side is in use.
const QString SqlProdutosSemUso = QStringLiteral(
    "DELETE FROM Produto WHERE cdProduto NOT IN ("
    "SELECT I.cdProduto FROM IteLcto I WHERE I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
    "UNION SELECT W.cdProduto FROM ItePedComp W WHERE W.cdProduto IS NOT NULL GROUP BY W.cdProduto "
    "UNION SELECT Z.cdProduto FROM IteCotacao Z GROUP BY Z.cdProduto "
    "UNION SELECT M.cdproduto FROM ProdutoSimilar M GROUP BY M.cdproduto "
    "UNION SELECT M.cdsimilar FROM ProdutoSimilar M GROUP BY M.cdsimilar "
    "UNION SELECT L.cdProduto FROM IteOrcamento L WHERE L.cdProduto IS NOT NULL GROUP BY L.cdProduto "
    "UNION SELECT N.cdProduto FROM IteChamado N GROUP BY N.cdProduto "
    "UNION SELECT J.cdProduto FROM iteEnvelope J WHERE J.cdProduto IS NOT NULL GROUP BY J.cdProduto "
    "UNION SELECT J.cdProduto FROM PRODUTO_ALT_SPED J GROUP BY J.cdProduto)");

const QString SqlChamados = QStringLiteral("UPDATE Chamado SET dsStatus = 'F' WHERE dtData <= :DATA1");

} // namespace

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
    auto linha = [&](QCheckBox*& cb, const char* nome, const QString& texto, QLineEdit** dias, const char* nomeDias) {
        const int r = g->rowCount();
        cb = new QCheckBox(texto, grupo);
        cb->setObjectName(QString::fromLatin1(nome));
        g->addWidget(cb, r, 0);
        if (!dias)
            return;
        auto* e = new QLineEdit(grupo);
        e->setObjectName(QString::fromLatin1(nomeDias));
        e->setEnabled(false);
        e->setMaxLength(3);
        e->setFixedWidth(60);
        e->setAlignment(Qt::AlignRight);
        AplicaFiltro(e, Filtro::SoDigito);
        // Three typed characters at most; a longer configured value stays until the user edits it.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setMaxLength(std::max(3, int(t.size()))); });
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
    // The menu's view right opens the screen; the irreversible run asks the delete right of its tag.
    if (VerificaPermissao(QStringLiteral("470"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    if (zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja realizar a manutenção do cadastro?")))
        ExecutaManutencao();
}

QDate TFrmManut::corte(const QLineEdit* dias)
{
    bool ok = false;
    const int n = dias->text().trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Quantidade de dias inválida: \"%1\".").arg(dias->text()));
    return zv::db::Relogio::agoraEstacao().date().addDays(-n);
}

void TFrmManut::executaEscolhas()
{
    const QSqlDatabase c = db();
    auto roda = [&](const QString& sql, QLineEdit* dias, int parametros) {
        zv::db::Consulta q(c, sql);
        if (dias) {
            const QDate d = corte(dias);
            for (int i = 1; i <= parametros; ++i)
                q.param(QStringLiteral("DATA%1").arg(i), d);
        }
        q.executa();
    };
    // Each box is cleared as soon as its statement has run.
    if (CheckBox1->isChecked()) {
        roda(SqlProdutos, EdtProduto, 4);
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
    if (CheckBox6->isChecked()) {
        roda(SqlProdutosSemUso, nullptr, 0);
        CheckBox6->setChecked(false);
    }
    if (CheckBox7->isChecked()) {
        roda(SqlChamados, EdtChamados, 1);
        CheckBox7->setChecked(false);
    }
    GravaEvento(QStringLiteral("Exclusão de dados obsoletos"), QString(), QStringLiteral("14"));
}

void TFrmManut::ExecutaManutencao()
{
    BtnConfirmar->setEnabled(false);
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
        RegistraErro(QStringLiteral("TFrmManut.ExecutaManutencao"), QString::fromUtf8(e.what()));
        zv::mensagens().erro(QStringLiteral("Não foi possível completar esta rotina!"));
        return;
    }
    fim();
    zv::mensagens().informa(QStringLiteral("Manutenção realizada com sucesso!"));
}
