#include "PassosBoleto.h"
#include "TesteReceber.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "receivables/RegistroReceber.h"
#include "receivables/juros/CalculoJuros.h"
#include "receivables/juros/JurosReceber.h"
#include "receivables/juros/cdRecJuros.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <functional>

using namespace zv::teste;
using namespace zv::contas;

namespace {

// "&Juros / Multa" on the receivables screen: the overdue grid, the instalments updated, the save.
class JurosTelaReceber : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("26");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        pessoa(10, u("Ana Cliente"));
        pessoa(40, u("Vendedor Um"), u("U"));
        centroCusto(1, u("Vendas a prazo"));
        centroCusto(2, u("Serviços"));
        hoje = zv::db::Relogio::agoraEstacao().date();
        g_juros = zv::receber::jurosReceber().registra(zv::receber::executaJurosReceber);
        g_taxas = zv::receber::saidaTaxaJuros().registra(zv::receber::saiTaxaJurosReceber);
    }
    void TearDown() override
    {
        zv::receber::jurosReceber().remove(g_juros);
        zv::receber::saidaTaxaJuros().remove(g_taxas);
        delete t;
        processa();
        TesteReceber::TearDown();
    }
    void abre()
    {
        t = new TFrmReceber;
        t->mostra();
        processa();
    }
    void mostraDocumento(const QString& lancamento)
    {
        t->PgControl->setCurrentWidget(t->TbsLista);
        processa();
        const int i = t->CbxOrdem->findText(u("(Todos)"));
        t->CbxOrdem->setCurrentIndex(i);
        Q_EMIT t->CbxOrdem->activated(i);
        t->RadioGroup1->setItemIndex(0);
        Q_EMIT t->RadioGroup1->clicado(0);
        processa();
        auto* lista = acha<QTableView>(t, u("DBGrdConsulta"));
        for (int r = 0; r < t->modelo()->rowCount(); ++r)
            if (t->modelo()->valorCampo(r, u("Lançamento")).toString() == lancamento) {
                // A double click follows the press of its first click on the same cell.
                const QModelIndex celula = t->modelo()->index(r, 0);
                const QPoint p = lista->visualRect(celula).center();
                for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent e(tipo, p, lista->viewport()->mapToGlobal(p), Qt::LeftButton,
                                  tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(lista->viewport(), &e);
                }
                duploClique(lista, celula);
                processa();
                return;
            }
        FAIL() << "lançamento fora da lista";
    }
    QString atraso(int linha, int coluna)
    {
        auto* g = t->StringGrid1;
        return g->item(linha, coluna) ? g->item(linha, coluna)->text() : QString();
    }
    QString parcela(int n, int coluna)
    {
        const QList<LinhaParcela> l = t->linhasGrade();
        return n - 1 < l.size() ? l[n - 1][coluna] : QString();
    }
    QVariant banco(const char* coluna, int n)
    {
        return um(u("SELECT %1 FROM Parcela WHERE dsLancamento = 'J1' AND nrParcelas = :n").arg(QString::fromUtf8(coluna)), {{"n", n}});
    }

    TFrmReceber* t = nullptr;
    QDate hoje;
    int g_juros = 0;
    int g_taxas = 0;
};

} // namespace

// Leaving a rate box computes the overdue grid again from the first exit, before "&Juros / Multa"
// was ever pressed; a box left empty or negative holds 0,00.
TEST_F(JurosTelaReceber, SairDasTaxasRecalculaDesdeAPrimeiraVez)
{
    documento(u("J1"), 10, u("B"), 1, {{"100,00", "0", hoje.addDays(-10)}});
    abre();
    mostraDocumento(u("J1"));
    ASSERT_TRUE(t->EdtJuros->isEnabled());
    EXPECT_EQ(t->BtnConfirmar->text(), u("&Juros / Multa"));
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* mostrado;
        const char* juros; // the grid's "Juros e/ou Multa" after leaving the box
    } saidas[] = {
        {t->EdtJuros, "0,33", "0,33", "3,30"},
        {t->EdtMulta, "2", "2,00", "5,30"},
        {t->EdtJuros, "", "0,00", "2,00"},
        {t->EdtMulta, "-1", "0,00", "0,00"},
    };
    for (const auto& s : saidas) {
        s.caixa->clear();
        digita(s.caixa, u(s.digitado));
        tecla(s.caixa, Qt::Key_Return);
        processa();
        EXPECT_EQ(s.caixa->text(), u(s.mostrado)) << s.digitado;
        EXPECT_EQ(atraso(0, 4), u(s.juros)) << s.digitado;
    }
    EXPECT_EQ(t->BtnConfirmar->text(), u("&Juros / Multa"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// 100,00 ten days overdue at 0,33 % a day with a 2 % fine: 5,30 in the overdue grid; with other fees
// of 1,00 the instalment's increase becomes 6,30 and it falls due today; "&Salvar Juros" writes the
// instalment (its note whole, not cut to 20 characters), the document's cost centre and salesman and
// one event.
TEST_F(JurosTelaReceber, CalculaAtualizaESalva)
{
    documento(u("J1"), 10, u("B"), 1, {{"100,00", "0", hoje.addDays(-10)}, {"200,00", "0", hoje.addDays(20)}});
    abre();
    mostraDocumento(u("J1"));
    ASSERT_TRUE(t->BtnConfirmar->isEnabled());
    EXPECT_EQ(atraso(0, 0), u("1"));
    EXPECT_EQ(atraso(0, 2), u("10"));
    EXPECT_EQ(atraso(1, 0), QString());
    t->EdtJuros->setText(u("0,33"));
    t->EdtMulta->setText(u("2,00"));

    mensagens().responde({false});
    clica(t->BtnConfirmar);
    processa();
    EXPECT_TRUE(mensagens().contem(u("Deseja calcular o juros com uma determinada data base?")));
    EXPECT_EQ(atraso(0, 4), u("5,30"));
    EXPECT_EQ(atraso(0, 6), u("105,30"));
    EXPECT_EQ(t->BtnConfirmar->text(), u("&Atualizar as parcelas"));
    EXPECT_FALSE(t->BtnMdNovo->isEnabled());
    EXPECT_TRUE(t->BtnMdCancelar->isEnabled());

    t->StringGrid1->item(0, 5)->setText(u("1,00"));
    clica(t->BtnConfirmar);
    processa();
    EXPECT_EQ(parcela(1, cAcrescimo), u("6,30"));
    EXPECT_EQ(parcela(1, cVencimento), hoje.toString(u("dd/MM/yyyy")));
    EXPECT_EQ(parcela(2, cAcrescimo), u("0,00"));
    EXPECT_EQ(t->BtnConfirmar->text(), u("&Salvar Juros"));
    EXPECT_EQ(t->PgControl->currentWidget(), t->TbsDados);
    foto(t, u("receber_juros.png"));

    QList<LinhaParcela> linhas = t->linhasGrade();
    // Longer than the 200 characters the grid lets one type (a settlement's note can be): kept whole.
    const QString nota = u("Juros cobrados conforme contrato, combinado por telefone com a cliente em março, "
                           "pagamento prometido para a próxima semana; ")
                             .repeated(3);
    linhas[0][cObservacao] = nota;
    t->defineLinhasGrade(linhas);
    t->EdtCdCust->setText(u("2"));
    t->EdtCdFuncionario->setText(u("40"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnConfirmar);
    processa();
    EXPECT_TRUE(mensagens().contem(u("Alteração Ok!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(zv::Currency::deVariant(banco("vlAcrescimo", 1)).formata(2, false), u("6,30"));
    EXPECT_EQ(zv::db::momentoDe(banco("dtVencimento", 1)).date(), hoje);
    EXPECT_TRUE(banco("dtPagamento", 1).isNull());
    EXPECT_EQ(banco("dsObservacao", 1).toString(), nota);
    EXPECT_EQ(zv::db::momentoDe(banco("dtVencimento", 2)).date(), hoje.addDays(20));
    EXPECT_EQ(um(u("SELECT cdTipo FROM Lancto WHERE dsLancamento = 'J1'")).toInt(), 2);
    EXPECT_EQ(um(u("SELECT cdComissao FROM Lancto WHERE dsLancamento = 'J1'")).toInt(), 40);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :e AND dsLancamento = 'J1' AND cdOpcao = '3'"),
                    {{"e", u("Calculo de juros contas a receber Cod: 10")}}),
              1);
    EXPECT_EQ(t->BtnConfirmar->text(), u("&Juros / Multa"));
}

// The interest written on the screen's copy of a document that another workstation then settled in
// part, cancelled, or wrote a slip over (the pre-printed slip's note, the own slip's document
// number, which move the document's stamp as every writer of its rows does): "&Salvar Juros" is
// refused, saying nothing was changed, and the instalments keep what the other workstation left.
TEST_F(JurosTelaReceber, SalvarJurosDeCopiaDesatualizadaRecusado)
{
    const QString documentoMudou =
        u("O lançamento J1 foi alterado, cancelado, excluído ou passado a outro devedor em outra estação depois de carregado. "
          "Nada foi alterado: carregue o lançamento de novo.");
    const auto boleto = [&](PassoBoleto passo) {
        return [this, passo] { passoBoleto(outraEstacao(), passo, {u("J1"), 10, u("B")}, 1, u("BOLETO 0077")); };
    };
    const struct {
        const char* nome;
        std::function<void()> outraEstacao;
        QString motivo;
    } casos[] = {
        {"amortizou a parcela",
         [this] { zv::db::executa(outraEstacao(), u("UPDATE Parcela SET vlAmortizado = 50 WHERE nrParcelas = 1")); },
         u("A parcela 1 foi baixada ou alterada em outra estação depois de carregada. Nada foi alterado: carregue o lançamento "
           "de novo.")},
        {"cancelou o lançamento", [this] { zv::db::executa(outraEstacao(), u("UPDATE Lancto SET dsCancelado = 'S'")); },
         documentoMudou},
        {nomePasso(PassoBoleto::ObservacaoPreImpresso), boleto(PassoBoleto::ObservacaoPreImpresso), documentoMudou},
        {nomePasso(PassoBoleto::RenumeracaoProprio), boleto(PassoBoleto::RenumeracaoProprio), documentoMudou},
    };
    abre();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        zv::db::executa(db(), u("DELETE FROM Parcela"));
        zv::db::executa(db(), u("DELETE FROM Lancto"));
        documento(u("J1"), 10, u("B"), 1, {{"100,00", "0", hoje.addDays(-10)}});
        mostraDocumento(u("J1"));
        t->EdtJuros->setText(u("0,33"));
        mensagens().responde({false});
        clica(t->BtnConfirmar);
        clica(t->BtnConfirmar);
        processa();
        ASSERT_EQ(t->BtnConfirmar->text(), u("&Salvar Juros"));
        caso.outraEstacao();
        const QString daOutra = um(u("SELECT COALESCE(dsObservacao, '') || '|' || dsDocumento FROM Parcela WHERE nrParcelas = 1"))
                                    .toString();
        mensagens().limpa();
        mensagens().responde({true});
        clica(t->BtnConfirmar);
        processa();
        EXPECT_TRUE(mensagens().contem(u("Não foi possivel salvar os dados!\r") + caso.motivo))
            << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_FALSE(mensagens().contem(u("Alteração Ok!")));
        EXPECT_EQ(zv::Currency::deVariant(banco("vlAcrescimo", 1)).formata(2, false), u("0,00"));
        EXPECT_EQ(zv::db::momentoDe(banco("dtVencimento", 1)).date(), hoje.addDays(-10));
        EXPECT_EQ(um(u("SELECT COALESCE(dsObservacao, '') || '|' || dsDocumento FROM Parcela WHERE nrParcelas = 1")).toString(),
                  daOutra);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
    }
}

// A discount typed during a change beyond what its instalment still owes stops "&Salvar Juros" with
// "Erro nos valores digitados!" and the cursor on that instalment's value, nothing written.
TEST_F(JurosTelaReceber, ValoresInvalidosLevamALinhaDaParcela)
{
    documento(u("J1"), 10, u("B"), 1,
              {{"100,00", "0", hoje.addDays(-10)}, {"100,00", "0", hoje.addDays(20)}, {"100,00", "0", hoje.addDays(50)}});
    abre();
    mostraDocumento(u("J1"));
    clica(t->BtnMdAlterar);
    processa();
    t->SgContas->item(1, cDesconto)->setText(u("150,00"));
    mensagens().responde({false});
    clica(t->BtnConfirmar);
    clica(t->BtnConfirmar);
    processa();
    ASSERT_EQ(t->BtnConfirmar->text(), u("&Salvar Juros"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnConfirmar);
    processa();
    EXPECT_TRUE(mensagens().contem(u("Erro nos valores digitados!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(t->SgContas->currentRow(), 1);
    EXPECT_EQ(t->SgContas->currentColumn(), int(cValor));
    EXPECT_EQ(zv::Currency::deVariant(banco("vlDesconto", 2)).formata(2, false), u("0,00"));
}

// Without tag 26 "A" the save is refused and nothing is written.
TEST_F(JurosTelaReceber, SemDireitoNaoSalva)
{
    documento(u("J1"), 10, u("B"), 1, {{"100,00", "0", hoje.addDays(-10)}});
    abre();
    mostraDocumento(u("J1"));
    t->EdtJuros->setText(u("0,33"));
    EstadoLogin().Permissoes[0][2].clear();
    mensagens().responde({false});
    clica(t->BtnConfirmar);
    clica(t->BtnConfirmar);
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnConfirmar);
    processa();
    EXPECT_TRUE(mensagens().contem(u("Acesso Negado!")));
    EXPECT_FALSE(mensagens().contem(u("Alteração Ok!")));
    EXPECT_EQ(zv::Currency::deVariant(banco("vlAcrescimo", 1)).formata(2, false), u("0,00"));
    EXPECT_EQ(zv::db::momentoDe(banco("dtVencimento", 1)).date(), hoje.addDays(-10));
}

// "Sim" at the first question opens the interest form for the debtor with the screen's rates; the
// screen stays disabled until the form closes.
TEST_F(JurosTelaReceber, DataBaseAbreOFormDeJuros)
{
    documento(u("J1"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
    abre();
    mostraDocumento(u("J1"));
    t->EdtJuros->setText(u("0,03"));
    t->EdtMulta->setText(u("2,00"));
    mensagens().responde({true});
    clica(t->BtnConfirmar);
    processa();
    TFrmCdRecJuros* f = nullptr;
    for (QMdiSubWindow* j : TTelaMdi::areaPrincipal()->subWindowList())
        if (auto* x = qobject_cast<TFrmCdRecJuros*>(j->widget()))
            f = x;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EdtCdCredDeb->text(), u("10"));
    EXPECT_EQ(f->EdtCliente->text(), u("Ana Cliente"));
    EXPECT_EQ(f->EdtJuros->text(), u("0,030"));
    EXPECT_EQ(f->EdtMulta->text(), u("2,000"));
    EXPECT_EQ(f->SgContas->rowCount(), 1);
    EXPECT_FALSE(t->isEnabled());
    f->fecha();
    processa();
    EXPECT_TRUE(t->isEnabled());
}
