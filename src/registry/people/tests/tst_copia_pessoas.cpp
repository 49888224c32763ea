// A person changed on one station keeps what another station did since this one showed it: the save
// writes only the fields the user changed, is refused (nothing written) when another station
// changed one of those same fields or deleted the person, and a person deleted meanwhile leaves no
// row behind.
#include "TesteFornecedores.h"
#include "people/funcionarios/CdFuncionario.h"
#include "RegraDaCopia.h"
#include "platform/db/CopiaRegistro.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include <QLineEdit>
#include <functional>

using namespace zv::teste;

namespace {

// What another station does between this one's showing the person and its Salvar.
enum class Outra { Nada, MesmoCampo, OutroCampo, Exclui };

// A person registry under the rule: the screen, the person, the field the user changes and what
// another station changes meanwhile.
struct Papel {
    const char* nome;
    std::function<TFrmCdPessoa*()> abre;
    int codigo;
    QString registro;           // as the refusal names the person
    QLineEdit* TFrmCdPessoa::*campo;
    QString digitado;           // what the user types in it
    QString leitura;            // the column the field is stored in, read back
    QString deOutra;            // another station's value in that same column
    QStringList mesmoCampo;     // another station's change of that column
    QStringList outrosCampos;   // another station's change of other fields of the person's rows
    QString leituraOutros;      // those fields, read back
    QString outrosAntes;        // their values before
    QString outrosDepois;       // their values after that other change
    QString tabelaPapel;        // the role's own table
    QString sucesso;            // the screen's text for a change saved
};

class CopiaPessoas : public TesteFornecedores {
protected:
    void SetUp() override
    {
        TesteFornecedores::SetUp();
        // One customer, one supplier and one employee for each case of the table.
        for (int i = 0; i < 4; ++i) {
            const int c = 200 + i, f = 300 + i, u = 400 + i;
            cliente(c, QStringLiteral("Ana Cliente"), QStringLiteral("F"), 12, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
            fisica(c, QString(), QStringLiteral("Aninha"), QDate(1980, 2, 3));
            sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'ana@loja.com', dsMemo = 'boa pagadora' WHERE cdPessoa = :c"), {{"c", c}});
            fornecedor(f, QStringLiteral("Tintas Sul"), QStringLiteral("J"), false, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
            juridica(f, QString(), QStringLiteral("Tintas Sul Ltda"), QStringLiteral("Rui"));
            sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'compras@tintas.com' WHERE cdPessoa = :c"), {{"c", f}});
            pessoa(u, QStringLiteral("Caio Funcionario"), QStringLiteral("U"));
            sql(QStringLiteral("UPDATE Pessoa SET vlComissao = 2.5 WHERE cdPessoa = :c"), {{"c", u}});
            sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, obs, dtAdmissao) "
                               "VALUES (:c, 2, 'Caio Funcionario', 1850.5, 'turno da manha', :a)"),
                {{"c", u}, {"a", QDate(2025, 2, 3)}});
            sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                               "VALUES (:c, :c, 'Rua das Flores', '120', 'Centro', 'Campinas', 'SP', '13010000')"),
                {{"c", u}});
            fisica(u, QString(), QStringLiteral("Caio"), QDate(1990, 7, 8));
        }
    }

    QString leia(const QString& consulta, int cd) { return um(consulta, {{"c", cd}}).toString(); }
    // Another station's statements, committed on its own connection.
    void outra(const QStringList& comandos)
    {
        for (const QString& c : comandos)
            zv::db::executa(outraEstacao(), c);
    }

    // Acting as the user: the person shown from the list, Alterar, the field typed, another
    // station's step, Salvar.
    void altera(TFrmCdPessoa* t, const Papel& p, int cd, Outra o)
    {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), cd));
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        zv::teste::clica(botao(t, "BtnMdAlterar"));
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        QLineEdit* e = t->*p.campo;
        e->selectAll();
        digita(e, p.digitado);
        const auto comandos = [cd](const QStringList& l) {
            QStringList r;
            for (const QString& c : l)
                r << c.arg(cd);
            return r;
        };
        switch (o) {
        case Outra::Nada:
            break;
        case Outra::MesmoCampo:
            outra(comandos(p.mesmoCampo));
            break;
        case Outra::OutroCampo:
            outra(comandos(p.outrosCampos));
            break;
        case Outra::Exclui:
            excluiPessoa(outraEstacao(), cd, p.tabelaPapel);
            break;
        }
        mensagens().limpa();
        zv::teste::clica(botao(t, "BtnMdSalvar"));
        processa();
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    }
};

// The table over the rule for the customer, the supplier and the employee: another station
// changed the same field / another field / deleted the person / nothing, and what is stored after.
TEST_F(CopiaPessoas, AlteracaoGuardaOQueOutraEstacaoFez)
{
    const Papel papeis[] = {
        {"cliente", [this] { return abreClientes(); }, 200, QStringLiteral("o cliente %1 - Ana Cliente"), &TFrmCdPessoa::EdtEmail,
         QStringLiteral("ana@casa.com"), QStringLiteral("SELECT dsEmail FROM Pessoa WHERE cdPessoa = :c"), QStringLiteral("ana@outra.com"),
         {QStringLiteral("UPDATE Pessoa SET dsEmail = 'ana@outra.com' WHERE cdPessoa = %1")},
         {QStringLiteral("UPDATE Cliente SET dsLimCredito = 900 WHERE cdPessoa = %1"),
          QStringLiteral("UPDATE P_Fisica SET dsNaturalidade = 'Ana B' WHERE cdPessoa = %1"),
          QStringLiteral("UPDATE Endereco SET nrNumero = '77' WHERE cdPessoa = %1"),
          QStringLiteral("UPDATE Pessoa SET dsMemo = 'paga em dia' WHERE cdPessoa = %1")},
         QStringLiteral("SELECT CAST(C.dsLimCredito * 100 AS INTEGER) || '|' || F.dsNaturalidade || '|' || E.nrNumero || '|' || P.dsMemo "
                        "FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                        "JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :c"),
         QStringLiteral("15050|Aninha|10|boa pagadora"), QStringLiteral("90000|Ana B|77|paga em dia"), QStringLiteral("Cliente"),
         QStringLiteral("Alteração ok!")},
        {"fornecedor", [this] { return abreFornecedores(); }, 300, QStringLiteral("o fornecedor %1 - Tintas Sul"),
         &TFrmCdPessoa::EdtNome, QStringLiteral("Tintas do Sul"), QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"),
         QStringLiteral("Tintas Sul Matriz"), {QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Tintas Sul Matriz' WHERE cdPessoa = %1")},
         {QStringLiteral("UPDATE Fornecedor SET dsFormaPagamento = '28 dias', nrTR = 45 WHERE cdPessoa = %1"),
          QStringLiteral("UPDATE Pessoa SET dsEmail = 'vendas@tintas.com' WHERE cdPessoa = %1"),
          QStringLiteral("UPDATE P_Juridica SET nmContato = 'Rita' WHERE cdPessoa = %1")},
         QStringLiteral("SELECT F.dsFormaPagamento || '|' || F.nrTR || '|' || P.dsEmail || '|' || J.nmContato FROM Pessoa P "
                        "JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
                        "WHERE P.cdPessoa = :c"),
         QStringLiteral("30/60 dias|30|compras@tintas.com|Rui"), QStringLiteral("28 dias|45|vendas@tintas.com|Rita"),
         QStringLiteral("Fornecedor"), QStringLiteral("Alteração Ok!")},
        {"funcionário", [this] { return abre<TFrmCdFuncionarios>("MiFuncio", 13); }, 400,
         QStringLiteral("o funcionário %1 - Caio Funcionario"), &TFrmCdPessoa::EdtNome, QStringLiteral("Caio Souza"),
         QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), QStringLiteral("Caio S."),
         {QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Caio S.' WHERE cdPessoa = %1")},
         {QStringLiteral("UPDATE Funcionario SET vlSalario = 2500, obs = 'turno da tarde' WHERE cdPessoa = %1"),
          QStringLiteral("UPDATE Pessoa SET vlComissao = 4 WHERE cdPessoa = %1")},
         QStringLiteral("SELECT CAST(F.vlSalario * 100 AS INTEGER) || '|' || F.obs || '|' || CAST(P.vlComissao * 100 AS INTEGER) FROM Pessoa P "
                        "JOIN Funcionario F ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :c"),
         QStringLiteral("185050|turno da manha|250"), QStringLiteral("250000|turno da tarde|400"), QStringLiteral("Funcionario"),
         QStringLiteral("Alteração Ok!")},
    };
    const struct {
        const char* nome;
        Outra outra;
    } casos[] = {{"nada", Outra::Nada}, {"o mesmo campo", Outra::MesmoCampo}, {"outro campo", Outra::OutroCampo},
                 {"a pessoa excluída", Outra::Exclui}};
    for (const Papel& p : papeis) {
        TFrmCdPessoa* t = p.abre();
        ASSERT_NE(t, nullptr) << p.nome;
        int cd = p.codigo;
        for (const auto& caso : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2, outra estação: %3").arg(QString::fromUtf8(p.nome)).arg(cd).arg(QString::fromUtf8(caso.nome)).toStdString());
            const QString registro = p.registro.arg(cd);
            altera(t, p, cd, caso.outra);
            switch (caso.outra) {
            case Outra::Nada:
                EXPECT_EQ(mensagens().textos(), QStringList{p.sucesso});
                EXPECT_EQ(leia(p.leitura, cd), p.digitado);
                EXPECT_EQ(leia(p.leituraOutros, cd), p.outrosAntes);
                break;
            case Outra::MesmoCampo:
                // Browsing again, the person as stored shown.
                foto(t->window(), QStringLiteral("copia_recusada_%1.png").arg(QString::fromUtf8(p.nome)));
                EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(registro)});
                EXPECT_EQ(leia(p.leitura, cd), p.deOutra);
                EXPECT_EQ(leia(p.leituraOutros, cd), p.outrosAntes);
                break;
            case Outra::OutroCampo:
                EXPECT_EQ(mensagens().textos(), QStringList{p.sucesso});
                EXPECT_EQ(leia(p.leitura, cd), p.digitado);
                EXPECT_EQ(leia(p.leituraOutros, cd), p.outrosDepois);
                break;
            case Outra::Exclui:
                EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(registro)});
                // Nothing written: no orphan natural, legal, address or role row.
                EXPECT_EQ(linhasDaPessoa(db(), cd, p.tabelaPapel),
                          QStringLiteral("Pessoa 0, P_Fisica 0, P_Juridica 0, Endereco 0, Telefone 0, %1 0").arg(p.tabelaPapel));
                break;
            }
            ++cd;
        }
    }
}

// A customer, a supplier or an employee another station deleted since this one listed it: its
// delete says so (no success for nothing deleted), and the list shows what is stored.
TEST_F(CopiaPessoas, ExclusaoDePessoaJaExcluida)
{
    const struct {
        const char* nome;
        std::function<TFrmCdPessoa*()> abre;
        int codigo;
        QString tabelaPapel;
        QString registro;
        QString pergunta;
    } casos[] = {
        {"cliente", [this] { return abreClientes(); }, 200, QStringLiteral("Cliente"), QStringLiteral("o cliente 200"),
         QStringLiteral("Confirma a exclusão deste cliente?")},
        {"fornecedor", [this] { return abreFornecedores(); }, 300, QStringLiteral("Fornecedor"), QStringLiteral("o fornecedor 300"),
         QStringLiteral("Confirma a exclusão deste Fornecedor?")},
        {"funcionário", [this] { return abre<TFrmCdFuncionarios>("MiFuncio", 13); }, 400, QStringLiteral("Funcionario"),
         QStringLiteral("o funcionário 400"), QStringLiteral("Confirma a exclusão deste funcionário?")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmCdPessoa* t = c.abre();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), c.codigo));
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        excluiPessoa(outraEstacao(), c.codigo, c.tabelaPapel);
        mensagens().limpa();
        mensagens().responde({true});
        zv::teste::clica(botao(t, "BtnMdExcluir"));
        processa();
        EXPECT_EQ(mensagens().textos(), (QStringList{c.pergunta, zv::db::mensagemCopiaExcluida(c.registro)}));
        EXPECT_FALSE(t->LocalizaConsulta(QStringLiteral("Código"), c.codigo));
        EXPECT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), c.codigo + 1));
    }
}

// The rule at each moment the customer and supplier registries have (list read, record opened,
// refused save): the page and the copy its save compares with come from the read made when the
// record opens; after a refusal the page shows what is stored and the next save keeps what the
// other station did to the fields the user left alone.
TEST_F(CopiaPessoas, RegraEmCadaMomento)
{
    TFrmCdPessoa* t = nullptr;
    const auto fecha = [&t] {
        if (!t)
            return;
        t->close();
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t = nullptr;
    };
    const auto alteraESalva = [&t](QLineEdit* TFrmCdPessoa::*campo, const QString& valor) {
        zv::teste::clica(botao(t, "BtnMdAlterar"));
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        substitui(t->*campo, valor);
        zv::teste::clica(botao(t, "BtnMdSalvar"));
        processa();
    };
    TelaSobARegra cliente{"cliente"};
    cliente.restaura = [&] {
        fecha();
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'ana@loja.com', dsMemo = 'boa pagadora' WHERE cdPessoa = 200"));
    };
    cliente.abreLista = [&] { t = abreClientes(); };
    cliente.abreRegistro = [&] { abreComMouse(t, QStringLiteral("Código"), 200); };
    cliente.mostrado = [&] { return t->EdtEmail->text(); };
    cliente.alteraESalva = [&](const QString& v) { alteraESalva(&TFrmCdPessoa::EdtEmail, v); };
    cliente.outraEstacao = [&](Campo c, const QString& v) {
        zv::db::executa(outraEstacao(),
                        c == Campo::DoUsuario ? QStringLiteral("UPDATE Pessoa SET dsEmail = :v WHERE cdPessoa = 200")
                                              : QStringLiteral("UPDATE Pessoa SET dsMemo = :v WHERE cdPessoa = 200"),
                        {{"v", v}});
    };
    cliente.gravado = [&](Campo c) {
        return leia(c == Campo::DoUsuario ? QStringLiteral("SELECT dsEmail FROM Pessoa WHERE cdPessoa = :c")
                                          : QStringLiteral("SELECT dsMemo FROM Pessoa WHERE cdPessoa = :c"),
                    200);
    };
    cliente.recusa = [&] { return zv::db::mensagemCopiaAlterada(QStringLiteral("o cliente 200 - ") + t->EdtNome->text()); };
    cliente.original = QStringLiteral("ana@loja.com");
    cliente.usuario[0] = QStringLiteral("ana@casa.com");
    cliente.usuario[1] = QStringLiteral("ana@nova.com");
    cliente.outraMesmo[0] = QStringLiteral("ana@outra.com");
    cliente.outraMesmo[1] = QStringLiteral("ana@mais.com");
    cliente.outraOutro[0] = QStringLiteral("paga em dia");
    cliente.outraOutro[1] = QStringLiteral("paga adiantado");
    cliente.sucesso = QStringLiteral("Alteração ok!");
    confereRegraDaCopia(cliente, mensagens());

    // The supplier: the user changes the e-mail; the other station the e-mail or the name, which
    // the refusal names as the page shows it.
    TelaSobARegra fornecedor = cliente;
    fornecedor.nome = "fornecedor";
    fornecedor.restaura = [&] {
        fecha();
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'compras@tintas.com', nmPessoa = 'Tintas Sul' WHERE cdPessoa = 300"));
    };
    fornecedor.abreLista = [&] { t = abreFornecedores(); };
    fornecedor.abreRegistro = [&] { abreComMouse(t, QStringLiteral("Código"), 300); };
    // The supplier's e-mail box is EdtMail (its EdtEmail holds the invoice e-mail).
    fornecedor.mostrado = [&] { return t->EdtMail->text(); };
    fornecedor.alteraESalva = [&](const QString& v) { alteraESalva(&TFrmCdPessoa::EdtMail, v); };
    fornecedor.outraEstacao = [&](Campo c, const QString& v) {
        zv::db::executa(outraEstacao(),
                        c == Campo::DoUsuario ? QStringLiteral("UPDATE Pessoa SET dsEmail = :v WHERE cdPessoa = 300")
                                              : QStringLiteral("UPDATE Pessoa SET nmPessoa = :v WHERE cdPessoa = 300"),
                        {{"v", v}});
    };
    fornecedor.gravado = [&](Campo c) {
        return leia(c == Campo::DoUsuario ? QStringLiteral("SELECT dsEmail FROM Pessoa WHERE cdPessoa = :c")
                                          : QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"),
                    300);
    };
    fornecedor.recusa = [&] { return zv::db::mensagemCopiaAlterada(QStringLiteral("o fornecedor 300 - ") + t->EdtNome->text()); };
    fornecedor.original = QStringLiteral("compras@tintas.com");
    fornecedor.usuario[0] = QStringLiteral("pedidos@tintas.com");
    fornecedor.usuario[1] = QStringLiteral("vendas@tintas.com");
    fornecedor.outraMesmo[0] = QStringLiteral("contato@tintas.com");
    fornecedor.outraMesmo[1] = QStringLiteral("sac@tintas.com");
    fornecedor.outraOutro[0] = QStringLiteral("Tintas Sul Matriz");
    fornecedor.outraOutro[1] = QStringLiteral("Tintas Sul Filial");
    fornecedor.sucesso = QStringLiteral("Alteração Ok!");
    confereRegraDaCopia(fornecedor, mensagens());
    fecha();
}

// A person whose load could not take a copy (a stored value the page's copy refuses) is not saved
// against what is stored at the save: the change is refused, naming why, and nothing is written.
TEST_F(CopiaPessoas, SemCopiaCarregadaRecusa)
{
    // A due day no kind of due date takes: the page shows it, its copy cannot take it.
    sql(QStringLiteral("UPDATE Cliente SET dsPublicoPrivado = '4', nrDiaVenc = 45, nrDiaVenc2 = 20 WHERE cdPessoa = 203"));
    auto* t = abreClientes();
    ASSERT_NE(t, nullptr);
    abreComMouse(t, QStringLiteral("Código"), 203);
    zv::teste::clica(botao(t, "BtnMdAlterar"));
    processa();
    // The user puts the day right and changes the name; another station renames her meanwhile.
    substitui(t->EdtDias, QStringLiteral("10"));
    substitui(t->EdtNome, QStringLiteral("Ana Souza"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Ana S.' WHERE cdPessoa = 203"));
    mensagens().limpa();
    zv::teste::clica(botao(t, "BtnMdSalvar"));
    processa();
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível conferir o cliente 203"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(leia(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), 203), QStringLiteral("Ana S."));
}

} // namespace
