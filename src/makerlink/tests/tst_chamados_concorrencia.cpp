// A service call changed or settled on one station while another station works on the same call:
// the save writes what its user changed since the call was shown (a material the other station
// added stays), the settle closes the call only while it is still open as loaded, and a call changed
// in the same field or deleted meanwhile is refused with nothing written.
#include "makerlink/chamadostecnicos/CdChamados.h"
#include "makerlink/chamadostecnicos/CdChamadosBramvista.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

class ChamadoConcorrente : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        for (const char* s : {"INSERT INTO Cargo (cdCargo) VALUES (1)", "INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Mensal')",
                              "INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (30, 'Mercado Sol', 'C', 'S')",
                              "INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (30, 1, 'I')",
                              "INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (40, 'Rita Técnica', 'U', 'S')",
                              "INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (40, 'Rita Técnica', 1)",
                              "INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (701, 'Etiqueta', 2.5)",
                              "INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (702, 'Leitor', 99)"})
            zv::db::executa(db(), QString::fromUtf8(s));
        p->show();
    }
    void TearDown() override
    {
        registraTela(QStringLiteral("Chamados"), {});
        TestePrincipal::TearDown();
    }
    // The register the menu item opens.
    template <class Tela>
    void registra()
    {
        registraTela(QStringLiteral("Chamados"), {});
        registraTela(QStringLiteral("Chamados"), [](QWidget* pai) -> QWidget* { return new Tela(pai); });
    }
    // Call 9, open, with one material, as the other station left it last.
    void chamado()
    {
        for (const char* s : {"DELETE FROM IteChamado", "DELETE FROM Chamado", "DELETE FROM LogEventos",
                              "INSERT INTO Chamado (cdChamado, dtData, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1, dsContato, "
                              "dsCausa) VALUES (9, CURRENT_DATE, '9:00:00', 'C', 'A', 30, 40, 'Ana', 'Balança')",
                              "INSERT INTO IteChamado (cdChamado, cdProduto, nrQtd, vlUnitario, dsTipo) VALUES (9, 701, 1, 2.5, 'C')"})
            zv::db::executa(db(), QString::fromUtf8(s));
    }
    // Opens the register from the menu with the call listed and shown on the data page.
    template <class Tela>
    Tela* abreNoChamado()
    {
        auto* t = abreDoMenu<Tela>("Chamados", 823, "VNAEIB", "chamados-concorrencia");
        if (!t)
            return nullptr;
        t->RGStatus->setItemIndex(0);
        t->dtInic->setDate(QDate(2000, 1, 1));
        t->dtFin->setDate(QDate(2100, 1, 1));
        EXPECT_TRUE(t->LocalizaConsulta(QStringLiteral("Número"), 9));
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
        return t;
    }
    void outra(const QString& comando) { zv::db::executa(outraEstacao(), comando); }
    QString linha()
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT dsStatus || '|' || dsContato || '|' || dsCausa || '|' || COALESCE(solucao, '') "
                                                    "FROM Chamado WHERE cdChamado = 9"))
            .toString();
    }
    QString materiais()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto FROM IteChamado WHERE cdChamado = 9 ORDER BY cdProduto"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r.join(QLatin1Char(' '));
    }
    static void digitaEm(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        digita(e, texto);
        tecla(e, Qt::Key_Tab);
    }
};

// The user changes the requester (Alterar) or settles with a solution (&Baixa); the other station's
// step comes between the call shown and the click on Salvar.
TEST_F(ChamadoConcorrente, OutraEstacaoEntreACargaEOSalvar)
{
    registra<TFrmCdChamados>();
    enum class Acao { Alterar, Baixa };
    struct Caso {
        const char* nome;
        Acao acao;
        std::function<void()> outraEstacao;
        QString mensagem;
        QString linha, materiais;
    };
    const QString alterado = QStringLiteral("Alteração Ok!  Deseja imprimir este chamado?");
    const QString recusado = zv::db::mensagemCopiaAlterada(QStringLiteral("o chamado 9"));
    const Caso casos[] = {
        {"alterar: o mesmo campo", Acao::Alterar, [&] { outra(QStringLiteral("UPDATE Chamado SET dsContato = 'Maria'")); }, recusado,
         "A|Maria|Balança|", "701"},
        {"alterar: outro campo e um material acrescentado", Acao::Alterar,
         [&] {
             outra(QStringLiteral("UPDATE Chamado SET dsCausa = 'Balança e leitor'"));
             outra(QStringLiteral("INSERT INTO IteChamado (cdChamado, cdProduto, nrQtd, vlUnitario, dsTipo) VALUES (9, 702, 1, 99, 'V')"));
         },
         alterado, "A|Sr. Joaquim|Balança e leitor|", "701 702"},
        {"alterar: chamado excluído", Acao::Alterar,
         [&] {
             outra(QStringLiteral("DELETE FROM IteChamado"));
             outra(QStringLiteral("DELETE FROM Chamado"));
         },
         zv::db::mensagemCopiaExcluida(QStringLiteral("o chamado 9")), "", ""},
        {"alterar: nada", Acao::Alterar, [] {}, alterado, "A|Sr. Joaquim|Balança|", "701"},
        {"baixa: chamado cancelado", Acao::Baixa, [&] { outra(QStringLiteral("UPDATE Chamado SET dsStatus = 'C'")); }, recusado,
         "C|Ana|Balança|", "701"},
        {"baixa: outro campo", Acao::Baixa, [&] { outra(QStringLiteral("UPDATE Chamado SET dsContato = 'Maria'")); },
         QStringLiteral("Baixa Ok!"), "F|Maria|Balança|Etiqueta trocada", "701"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        chamado();
        mensagens().limpa();
        auto* t = abreNoChamado<TFrmCdChamados>();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->EdtContato->text(), QStringLiteral("Ana"));
        if (k.acao == Acao::Alterar) {
            clica(t->BtnMdAlterar);
            ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
            digitaEm(t->EdtContato, QStringLiteral("Sr. Joaquim"));
        } else {
            clica(t->BtnBaixa);
            ASSERT_EQ(t->Status, TFrmMdCadastro::Baixa) << mensagens().textos().join('|').toStdString();
            t->MMSolucao->setFocus();
            digita(t->MMSolucao, QStringLiteral("Etiqueta trocada"));
        }
        k.outraEstacao();
        mensagens().responde({false});
        clica(t->BtnMdSalvar);
        EXPECT_EQ(mensagens().ultimo(), k.mensagem) << mensagens().textos().join('|').toStdString();
        EXPECT_EQ(linha(), k.linha);
        EXPECT_EQ(materiais(), k.materiais);
        // Refused: nothing of the save, its event included; the register browses what is stored.
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), k.mensagem == recusado || k.linha.isEmpty() ? 0 : 1);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        if (k.acao == Acao::Alterar && k.mensagem == recusado)
            foto(p, QStringLiteral("chamados-concorrencia-recusado.png"));
        fecha(QStringLiteral("Chamados"));
    }
}

// The register with e-mail settles through the same base: a call another station cancelled is not
// closed, and nothing is mailed.
TEST_F(ChamadoConcorrente, RegistroComEmailNaoBaixaChamadoCancelado)
{
    registra<TFrmCdChamadosBramvista>();
    chamado();
    auto* t = abreNoChamado<TFrmCdChamadosBramvista>();
    ASSERT_NE(t, nullptr);
    clica(t->BtnBaixa);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Baixa) << mensagens().textos().join('|').toStdString();
    t->MMSolucao->setFocus();
    digita(t->MMSolucao, QStringLiteral("Etiqueta trocada"));
    outra(QStringLiteral("UPDATE Chamado SET dsStatus = 'C'"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaAlterada(QStringLiteral("o chamado 9")));
    EXPECT_EQ(linha(), QStringLiteral("C|Ana|Balança|"));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

// A call another station deleted while shown here: the delete says so and logs nothing.
TEST_F(ChamadoConcorrente, ExcluirChamadoJaExcluido)
{
    registra<TFrmCdChamados>();
    chamado();
    auto* t = abreNoChamado<TFrmCdChamados>();
    ASSERT_NE(t, nullptr);
    outra(QStringLiteral("DELETE FROM IteChamado"));
    outra(QStringLiteral("DELETE FROM Chamado"));
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o chamado 9")));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
}

} // namespace
