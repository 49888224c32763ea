// Lists longer than the first batch an engine hands over (SQLite gives a query's rows 256 at a
// time): every registry screen opened from its menu item counts the whole list, 300 rows.
#include "aftersale/creditos/CreditoDevolucao.h"
#include "NomeadosTeste.h"
#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"
#include "aftersale/vasilhames/FormControleCaixas.h"
#include "sales/gravacao/LojaGravacao.h"
#include "frame/forms/MdCadastro.h"
#include "platform/core/Currency.h"
#include "Tela.h"
#include "TesteCadastroMenu.h"
#include "TextoTeste.h"
#include "TodasAsTelas.h"

#include <QLabel>
#include <functional>

using namespace zv::teste;

namespace {

constexpr int Linhas = 300;

class ListasInteiras : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTodasAsTelas();
        p->show();
        zv::teste::poeCentrosDaLoja(db());
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (1, 'CREDITO FORNECEDOR', 'D', 'S')"));
    }

    // An INSERT … SELECT over n.i = 1 … 300: `insercao` names the table and its columns, `valores`
    // the values made of i.
    void serie(const QString& insercao, const QString& valores)
    {
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) %2 SELECT %3 FROM n")
                .arg(Linhas)
                .arg(insercao, valores));
    }
    // 300 more persons of a kind ("Ser"), each with an address and its row of legal or natural
    // person, and in the table of their role (none when empty). Each call takes codes of a
    // thousand of its own.
    void pessoas(const char* ser, const char* papel, bool juridica = true)
    {
        m_milhar += 1000;
        const QString codigo = QStringLiteral("%1 + i").arg(m_milhar);
        serie(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo)"),
              QStringLiteral("%1, 'PESSOA ' || CAST(i AS VARCHAR(10)), '%2', '%3', 'S'").arg(codigo, u(ser), u(juridica ? "J" : "F")));
        serie(u("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsUf, dsCidade)"), codigo + u(", 'RUA UM', 'SE', 'ARACAJU'"));
        if (juridica)
            serie(u("INSERT INTO P_Juridica (cdPessoa, nmRazao)"), codigo + u(", 'RAZAO ' || CAST(i AS VARCHAR(10))"));
        else
            serie(u("INSERT INTO P_Fisica (cdPessoa)"), codigo);
        if (*papel)
            serie(QStringLiteral("INSERT INTO %1 (cdPessoa)").arg(u(papel)), codigo);
    }
    // A salesman (person 50) and a customer (person 60) of type 1 whom he serves, once.
    void vendedorECliente()
    {
        if (m_vendedorECliente)
            return;
        m_vendedorECliente = true;
        sql(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (50, 'JOSE VENDEDOR', 'U', 'F', 'S'), "
              "(60, 'PADARIA CENTRAL', 'C', 'J', 'S')"));
        sql(u("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (50, 'JOSE VENDEDOR')"));
        sql(u("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO')"));
        sql(u("INSERT INTO Cliente (cdPessoa, cdCodigo, cdPessoa_1) VALUES (60, 1, 50)"));
    }

    // 300 credits of 10,00 of a person (made a supplier for the supplier's side), through the
    // credit screens' own save.
    void creditos(zv::posvenda::LadoCredito lado, int pessoa)
    {
        vendedorECliente();
        const bool fornecedor = lado == zv::posvenda::LadoCredito::Fornecedor;
        sql(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:p, 'MERCADO NORTE', :s, 'S')"),
            {{"p", pessoa}, {"s", fornecedor ? "F" : "C"}});
        if (fornecedor)
            sql(u("INSERT INTO Fornecedor (cdPessoa) VALUES (:p)"), {{"p", pessoa}});
        for (int i = 1; i <= Linhas; ++i) {
            zv::posvenda::TDadosCredito c;
            c.numero = QStringLiteral("D%1").arg(i);
            c.emissao = momentoPadrao().date();
            c.cdPessoa = pessoa;
            c.cdVendedor = 50;
            c.valor = zv::Currency::deInteiro(10);
            ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), lado, c, 7));
        }
    }

private:
    int m_milhar = 0;
    bool m_vendedorECliente = false;
};

// Each registry screen, opened from its menu item on 300 rows of its own, shows "Listados" of 300.
TEST_F(ListasInteiras, CadaCadastroContaAListaInteira)
{
    const QDate hoje = momentoPadrao().date();
    struct Caso {
        const char* item;
        int tag;
        std::function<void()> semeia;
        const char* listados;
        const char* rotulo = "LblListados";
    };
    const Caso casos[] = {
        {"MiAdmCartao", 18, [&] { pessoas("A", "admCartao"); }, "Listados --> "},
        {"MiFornecedores", 12, [&] { pessoas("F", "Fornecedor"); }, "Listados--> "},
        {"MiCredores", 12, [&] { pessoas("D", "Diversos"); }, "Listados--> "},
        {"MiProfissionais", 255, [&] { pessoas("V", "Profissional"); }, "Listados --> "},
        {"MiConvenio", 867, [&] { pessoas("V", ""); }, "Listados--> "},
        {"MiMedico", 866, [&] { pessoas("M", "", false); }, "Listados--> "},
        {"MiClientes", 11, [&] { pessoas("C", "Cliente"); }, "Listados --> "},
        {"micdEstados", 118,
         [&] {
             serie(u("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF)"),
                   u("CAST(2800000 + i AS VARCHAR(10)), 'CIDADE ' || CAST(i AS VARCHAR(10)), 'SE'"));
         },
         "Listados -> ", "LblMdConsulta"},
        {"miClassificacao", 112,
         [&] {
             serie(u("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao)"),
                   u("i, CAST(73000000 + i AS VARCHAR(8)), 'NCM ' || CAST(i AS VARCHAR(10))"));
         },
         "Listados--> "},
        {"miServicos", 256,
         [&] {
             serie(u("INSERT INTO ClServico (cdClassificacao, dsClassificacao)"),
                   u("CAST(100 + i AS VARCHAR(15)), 'SERVICO ' || CAST(i AS VARCHAR(10))"));
         },
         "Listados--> "},
        {"CNAE1", 822,
         [&] {
             serie(u("INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag)"),
                   u("CAST(4700000 + i AS VARCHAR(20)), 'ATIVIDADE ' || CAST(i AS VARCHAR(10)), 0"));
         },
         "Listados--> "},
        {"Chamados", 823,
         [&] {
             vendedorECliente();
             serie(u("INSERT INTO Chamado (cdChamado, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1)"),
                   u("i, '08:00:00', 'C', 'A', 60, 50"));
             sql(u("UPDATE Chamado SET dtData = :hoje"), {{"hoje", hoje}});
         },
         "Listados--> "},
        {"MiTelemarketing", 28,
         [&] {
             vendedorECliente();
             serie(u("INSERT INTO Telemarketing (cdPessoa, cdPessoa_1, dsFlag)"), u("60, 50, 'S'"));
             sql(u("UPDATE Telemarketing SET dtData = :hoje, dtEmissao = :hoje"), {{"hoje", hoje}});
         },
         "Listados --> "},
        {"miCreditoCliente", 253, [&] { creditos(zv::posvenda::LadoCredito::Cliente, 70); }, "Listados -> "},
        {"CrditodeFornecedor1", 253, [&] { creditos(zv::posvenda::LadoCredito::Fornecedor, 90); }, "Listados -> "},
        {"MiCheque", 17,
         [&] {
             vendedorECliente();
             sql(u("INSERT INTO Banco (cdBanco, nmBanco, NossoNumero, sequencialRemessa) VALUES (237, 'BRADESCO', 0, 0)"));
             serie(u("INSERT INTO Cheque (nrCodigo, cdPessoa, cdBanco, dsCheque, vlCheque, dsStatus, dsDeb_Cred)"),
                   u("i, 60, 237, CAST(i AS VARCHAR(10)), 10, 'A', 'C'"));
             sql(u("UPDATE Cheque SET dtCadastro = :hoje, dtBomPara = :hoje"), {{"hoje", hoje}});
         },
         "Listados --> "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        c.semeia();
        auto* tela = abreItem<TFrmMdCadastro>(c.item, c.tag, QStringLiteral("V"));
        ASSERT_NE(tela, nullptr);
        auto* listados = acha<QLabel>(tela, u(c.rotulo));
        ASSERT_NE(listados, nullptr);
        EXPECT_EQ(listados->text().toStdString(), (u(c.listados) + QString::number(Linhas)).toStdString());
        foto(p, QStringLiteral("listas-inteiras-%1.png").arg(u(c.item)));
        fecha(u(c.item));
    }
}

// The container control's list of 300 loans of 2 containers over the last 20 days, one in three
// with 1 returned: the count and the totals of lent, returned and balance are the whole list's.
TEST_F(ListasInteiras, ControleDeVasilhamesTotalizaAListaInteira)
{
    const QDate hoje = momentoPadrao().date();
    sql(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (80, 'MERCADO NORTE', 'C', 'S')"));
    for (int i = 1; i <= Linhas; ++i) {
        const QString lancamento = QStringLiteral("L%1").arg(i);
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), lancamento, 80, 0, 2, hoje.addDays(-(i % 20)));
        if (i % 3 == 0)
            zv::posvenda::TDAODevolucaoVasilhames::insere(db(), lancamento, 0, 1, hoje);
    }
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblListados->text().toStdString(), "Listados --> 300");
    EXPECT_EQ(t->LblTotais->text().toStdString(), "Totais -> 600   100   500");
    foto(p, QStringLiteral("listas-inteiras-vasilhames.png"));
}

} // namespace
