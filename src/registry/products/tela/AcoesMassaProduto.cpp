/*
 * Rewrites price or tax data over a whole list of products by driving the product screen through
 * them. A menu action passes its checks, then clicks a hidden button; the handler refills the
 * screen's list model, and each row is shown in turn so that the write takes its values from the
 * screen's own fields. The list model, the current row and those fields are therefore shared
 * state: the list must be filled before the walk, and a product must be shown before its values
 * are read. The walk runs inside one transaction, confirmed after the last product.
 */
#include "products/tela/AcoesMassaProduto.h"
#include "products/tela/CdProduto.h"
#include "products/tela/CustosMassa.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/tela/ProdAux.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <limits>

namespace zv::cadprodutos {

namespace {

// Rows the recalculation lists with the screen's filters.
constexpr int LimiteRecalculo = 999999;

} // namespace

AcoesMassaProduto::AcoesMassaProduto(TFrmCdProduto& t)
    : QObject(&t)
    , tela(t)
{
    // Both actions start from the menu only: their buttons stay hidden.
    const auto oculto = [this](const char* nome) {
        // Owned by the button panel through its Qt parent, so the two member pointers are plain
        // references and are not deleted here.
        auto* b = new QPushButton(QStringLiteral("&Markup"), tela.PnlMoBotoes);
        b->setObjectName(QLatin1String(nome));
        b->setVisible(false);
        return b;
    };
    BitBtn2 = oculto("BitBtn2");
    BitBtn1 = oculto("BitBtn1");
    // QPushButton::click() emits this signal even while the button is hidden, but not while it is
    // disabled, so the buttons must stay enabled for the menu actions to work.
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(tela.GravaTrasf1, &QAction::triggered, this, zv::guardado(this, [this] { GravaTrasf1Click(); }));
    connect(tela.ColarMVAdocadastrodeestadossomentepAutopeas1, &QAction::triggered, this,
            zv::guardado(this, [this] { ColarMVAdocadastrodeestadossomentepAutopeas1Click(); }));
    connect(tela.CustodeMercadorias1, &QAction::triggered, this, zv::guardado(this, [this] { CustodeMercadorias1Click(); }));
    // The cost view also opens with Ctrl+Alt+C while its item is shown.
    const QString dica = QStringLiteral("Abordagem mais completa do custo do produto e atribuição do preço dos concorrentes");
    tela.CustodeMercadorias1->setToolTip(dica);
    tela.CustodeMercadorias1->setStatusTip(dica);
    tela.CustodeMercadorias1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    tela.CustodeMercadorias1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt matches this shortcut context against the widgets that hold the action, so the action has
    // to belong to the screen itself for the keys to work from its fields.
    tela.addAction(tela.CustodeMercadorias1);
}

void AcoesMassaProduto::registraMassa(const QString& evento, bool recusa)
{
    // A run that failed and was rolled back is also logged with `recusa` false, like a finished
    // one; the event text alone tells them apart.
    tela.GravaEvento(evento, QString(), recusa ? QStringLiteral("13") : QStringLiteral("1"));
}

void AcoesMassaProduto::listaParaMassa(bool comFiltros, int limite)
{
    // Without a list the grid's model is left untouched, and the caller walks whatever rows it
    // already holds.
    if (!tela.lista)
        return;
    // A count still under way could grow the list while it is being walked.
    tela.lista->aguardaContagem();
    FiltroListaProdutos f;
    if (comFiltros) {
        f = tela.lista->filtro();
    } else {
        // Fixed values replace the user's filters; `hospitalar` alone still follows the list's
        // configuration.
        f.modo = 0;
        f.tipoItem = 12;
        f.situacao = 0;
        f.hospitalar = tela.lista->configuracao().hospitalar;
    }
    zv::db::Consulta consulta(tela.db());
    preparaListaCadastroProdutos(consulta, tela.db(), f, limite);
    consulta.executa();
    // The captions are read before the statement is swapped and put back by position afterwards,
    // up to the smaller of the two column counts.
    QList<QVariant> titulos;
    for (int c = 0; c < tela.ADOQryConsulta->columnCount(); ++c)
        titulos << tela.ADOQryConsulta->headerData(c, Qt::Horizontal);
    // Holds until this function ends and then returns to its earlier value, on an exception too,
    // so the walk that follows is not run under it.
    const QScopedValueRollback<bool> semRecarga(tela.m_semRecarga, true);
    // The model takes over the executed statement; `consulta` must not be read after this.
    tela.ADOQryConsulta->setQuery(std::move(consulta.query()));
    for (int c = 0; c < titulos.size() && c < tela.ADOQryConsulta->columnCount(); ++c)
        tela.ADOQryConsulta->setHeaderData(c, Qt::Horizontal, titulos.at(c));
}

bool AcoesMassaProduto::percorreLista(const QString& titulo, const std::function<void(int codigo)>& porProduto)
{
    const int total = tela.ADOQryConsulta->rowCount();
    if (total == 0)
        return false;
    // No cancel button: the walk ends at the last product or with an exception. Window modality
    // keeps the user from moving the row meanwhile, as setValue on a modal dialog processes
    // pending events.
    QProgressDialog progresso(titulo, QString(), 0, total, &tela);
    progresso.setObjectName(QStringLiteral("ProgressoMassa"));
    progresso.setWindowTitle(QStringLiteral("Aguarde..."));
    progresso.setCancelButton(nullptr);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    for (int i = 0; i < total; ++i) {
        // The label names the product being worked on and the bar counts those finished: with 3
        // products the first pass shows "Produto 1 de 3" at value 0, and the value reaches 3 only
        // after the loop.
        progresso.setLabelText(QStringLiteral("%1\nProduto %2 de %3").arg(titulo).arg(i + 1).arg(total));
        progresso.setValue(i);
        // Moves relative to the current row, so after pass i the screen shows row i. The code
        // below is read from that row and must stay after this call, and `porProduto` must not
        // move the row.
        tela.Navega(i == 0 ? &TFrmMdCadastro::BtnMdPrimeiroClick : &TFrmMdCadastro::BtnMdProximoClick);
        porProduto(tela.valorAtual(QStringLiteral("Código")).toInt());
    }
    progresso.setValue(total);
    return true;
}

std::optional<int> AcoesMassaProduto::percorreEmTransacao(const QString& rotina, const QString& titulo,
                                                     const QString& cancelado,
                                                     const std::function<void(int codigo)>& porProduto)
{
    int produtos = 0;
    try {
        // Local to the try block, so on an exception it is already gone, unconfirmed, when the
        // handler starts; the event row written there is not lost with the rolled-back work.
        zv::db::Transacao t(tela.db());
        percorreLista(titulo, [&](int codigo) {
            porProduto(codigo);
            ++produtos;
        });
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(rotina, zv::detalheDe(e));
        registraMassa(cancelado, false);
        zv::mensagens().erro(QStringLiteral("Inclusão cancelada"));
        // Drops the values the callback left in the screen's fields, which no longer match what is
        // stored.
        tela.BtnMdCancelarClick();
        return std::nullopt;
    }
    return produtos;
}

void AcoesMassaProduto::GravaTrasf1Click()
{
    // The right is tested before the password is asked for. A dismissed or empty prompt ends
    // silently, while a refused right or a wrong password leaves an event row.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) != QLatin1String("S")) {
        registraMassa(QStringLiteral("Recálculo de markup e margens negado: usuário sem permissão"), true);
        return;
    }
    bool ok = false;
    const QString senha = TFormPrincipal::InputBoxSenha(&tela, QStringLiteral("Somente p ser rodada uma vez"),
                                                       QStringLiteral("Entre com a senha!"), &ok);
    if (!ok || senha.isEmpty())
        return;
    // A wrong password ends the action without a message.
    if (!confereSenhaManutencao(senha, true)) {
        registraMassa(QStringLiteral("Recálculo de markup e margens: senha de manutenção recusada"), true);
        return;
    }
    // Runs BitBtn2Click before returning. That handler checks neither the right nor the password,
    // so whatever starts it must have done both.
    BitBtn2->click();
}

void AcoesMassaProduto::BitBtn2Click()
{
    try {
        // Runs before the transaction of the walk is opened, so an error in the walk does not roll
        // these corrections back as part of it.
        corrigePrecosZerados(tela.db());
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdProduto.BitBtn2Click"), zv::detalheDe(e));
        registraMassa(QStringLiteral("Recálculo de markup e margens interrompido: preços zerados não corrigidos"), false);
        zv::mensagens().erro(QStringLiteral("Os preços zerados não puderam ser corrigidos: %1\n"
                                            "Markup e margens não foram recalculados.")
                                 .arg(zv::mensagemDe(e)));
        return;
    }
    // The list again, with the prices just corrected.
    listaParaMassa(true, LimiteRecalculo);
    // Read once for the whole run and captured by reference, which holds because the walk ends
    // before this function does.
    const bool simples = tela.configuracao().tpEmpresa == QLatin1String("S");
    const bool remarcacao = tela.configuracao().informarRemarcacao;
    const std::optional<int> produtos = percorreEmTransacao(
        QStringLiteral("TFrmCdProduto.BitBtn2Click"), QStringLiteral("Recalculando markup e margens..."),
        QStringLiteral("Recálculo de markup e margens cancelado: nada gravado"), [&](int codigo) {
            // Copies the texts as the screen shows them for this product; they are taken before
            // the results below overwrite the margin labels and markup fields.
            CustosTela c;
            c.LblCustoFinal = tela.LblCustoFinal->text();
            c.LblCustoFinal_A = tela.LblCustoFinal_A->text();
            c.LblAquisicao = tela.LblAquisicao->text();
            c.LblIcmsC02 = tela.LblIcmsC02->text();
            c.LblIcmsC02_A = tela.LblIcmsC02_A->text();
            c.LblOutrosImpostos = tela.LblOutrosImpostos->text();
            c.LblOutrosImpostos_A = tela.LblOutrosImpostos_A->text();
            c.LblCustoFixo = tela.LblCustoFixo->text();
            c.LblCustoFixo_A = tela.LblCustoFixo_A->text();
            c.EdtMargem = tela.EdtMargem->text();
            c.EdtMargem_A = tela.EdtMargem_A->text();
            // With repricing turned on the markup is worked out from the new-price fields,
            // otherwise from the current ones, for retail and wholesale alike.
            c.preco = (remarcacao ? tela.edtValorNovo : tela.EdtValor)->text();
            c.precoAtacado = (remarcacao ? tela.edtVlAtacadoNovo : tela.EdtVlatacado)->text();
            const MarkupsTela m = calculaMarkups(c, simples);
            tela.LblMargem->setText(m.LblMargem);
            tela.LblMargem_A->setText(m.LblMargem_A);
            tela.EdtMarkup->setText(m.EdtMarkup);
            tela.EdtMarkup_A->setText(m.EdtMarkup_A);
            // Uses the same connection the transaction was opened on, so this write is confirmed
            // or undone with the others.
            gravaCustos(tela.db(), codigo, c, m);
        });
    // Tests whether there is an answer, not whether it is above zero: an empty list answers 0 and
    // is still logged, while a failed run answers nothing and has already logged its cancellation.
    if (produtos)
        registraMassa(QStringLiteral("Markup e margens recalculados em %1 produtos").arg(*produtos), false);
}

void AcoesMassaProduto::ColarMVAdocadastrodeestadossomentepAutopeas1Click()
{
    if (tela.configuracao().ramoAtividade != QLatin1String("A")) {
        zv::mensagens().informa(QStringLiteral("Disponível somente para Autopeças"));
        return;
    }
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) != QLatin1String("S")) {
        registraMassa(QStringLiteral("Colar MVA do cadastro de estados negado: usuário sem permissão"), true);
        return;
    }
    bool ok = false;
    const QString senha = TFormPrincipal::InputBoxSenha(
        &tela, QStringLiteral("Somente p ser rodada uma vez,e somente para autopeças"), QStringLiteral("Entre com a senha!"), &ok);
    // A failed check always shows the message, even after a dismissed prompt; the event row is
    // kept for a password that was really typed.
    if (!confereSenhaManutencao(senha, false)) {
        if (ok && !senha.isEmpty())
            registraMassa(QStringLiteral("Colar MVA do cadastro de estados: senha de manutenção recusada"), true);
        zv::mensagens().informa(QStringLiteral("Senha inválida!!!"));
        return;
    }
    BitBtn1->click();
}

void AcoesMassaProduto::BitBtn1Click()
{
    // Every product, whatever the list's filters; the list stays so until the next search.
    listaParaMassa(false, std::numeric_limits<int>::max());
    // The state is read inside the callback, after the product has been shown, so each product
    // gets its own supplier's state; reading it once beforehand would give them all the same one.
    const std::optional<int> produtos = percorreEmTransacao(
        QStringLiteral("TFrmCdProduto.BitBtn1Click"), QStringLiteral("Colando o MVA do cadastro de estados..."),
        QStringLiteral("Colar MVA do cadastro de estados cancelado: nada gravado"),
        [&](int codigo) { colaMvaDoEstado(tela.db(), codigo, tela.Edt_Uf_Forneced->text()); });
    if (produtos)
        registraMassa(QStringLiteral("MVA do cadastro de estados colado em %1 produtos").arg(*produtos), false);
}

void AcoesMassaProduto::CustodeMercadorias1Click()
{
    // Inside the MDI area the frame window has to be minimised, not the form it holds; a screen
    // without one is minimised itself.
    QWidget* janela = tela.janelaMdi() ? static_cast<QWidget*>(tela.janelaMdi()) : static_cast<QWidget*>(&tela);
    janela->showMinimized();
    TFrmProdAux consulta(&tela);
    consulta.exec();
}

} // namespace zv::cadprodutos
