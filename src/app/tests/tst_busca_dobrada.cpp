// A search typed in another case and without accents finds the same rows on both engines: each
// screen's filter box, typed as a clerk types, and each list the screens build, with the text in
// lower case and without its accents, lists the record stored in capitals with accents, and only
// it.
#include "TesteCadastroMenu.h"
#include "Tela.h"
#include "TextoTeste.h"
#include "TodasAsTelas.h"

#include "admin/manutencao/ConsultaLog.h"
#include "aftersale/vasilhames/ControleVasilhames.h"
#include "frame/forms/MdCadastro.h"
#include "people/filiais/TrocaClientes.h"
#include "platform/db/Consulta.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "sales/gravacao/LojaGravacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <functional>

using namespace zv::teste;

namespace {

const QString Guardado = QStringLiteral("JOSÉ DA CONCEIÇÃO");
const QString Outro = QStringLiteral("MARIA LUZ");

class BuscaDobrada : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTodasAsTelas();
        p->show();
    }

    // A person of a kind ("Ser") with an address, the row of legal or natural person and the row of
    // its role (none when empty).
    void pessoa(int codigo, const QString& nome, const char* ser, const char* papel, bool juridica = true)
    {
        sql(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, :s, :e, 'S')"),
            {{"c", codigo}, {"n", nome}, {"s", u(ser)}, {"e", u(juridica ? "J" : "F")}});
        sql(u("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsUf, dsCidade) VALUES (:c, 'RUA UM', 'SE', 'ARACAJU')"),
            {{"c", codigo}});
        if (juridica)
            sql(u("INSERT INTO P_Juridica (cdPessoa, nmRazao) VALUES (:c, :n)"), {{"c", codigo}, {"n", nome}});
        else
            sql(u("INSERT INTO P_Fisica (cdPessoa) VALUES (:c)"), {{"c", codigo}});
        if (*papel)
            sql(QStringLiteral("INSERT INTO %1 (cdPessoa) VALUES (:c)").arg(u(papel)), {{"c", codigo}});
    }
    void pessoas(const char* ser, const char* papel, bool juridica = true)
    {
        pessoa(101, Guardado, ser, papel, juridica);
        pessoa(102, Outro, ser, papel, juridica);
    }
    // Two rows of `tabela` (code, text), the text the stored one and another.
    void duas(const QString& insercao, const QString& valores)
    {
        sql(insercao + u(" VALUES (") + valores.arg(u("1"), u("'JOSÉ DA CONCEIÇÃO'")) + u(")"));
        sql(insercao + u(" VALUES (") + valores.arg(u("2"), u("'MARIA LUZ'")) + u(")"));
    }
};

// Whether a row of the model holds the stored text in one of its columns.
bool temGuardado(const QSqlQueryModel* m, int linha)
{
    const QSqlRecord r = m->record(linha);
    for (int c = 0; c < r.count(); ++c)
        if (r.value(c).toString() == Guardado)
            return true;
    return false;
}

} // namespace

// Each registry screen opened from its menu item, its filter chosen and the text typed key by key.
TEST_F(BuscaDobrada, CadastrosAchamOTextoSemCaixaNemAcento)
{
    struct Caso {
        const char* item;
        int tag;
        std::function<void()> semeia;
        const char* filtro; // the entry of CmbConsulta
        const char* digitado = "jose da conc";
    };
    // The persons' CNPJ holds letters (the alphanumeric CNPJ), typed in lower case.
    const auto cnpj = [&](const char* ser, const char* papel) {
        pessoas(ser, papel);
        sql(u("UPDATE P_Juridica SET CGC = '12ABC34501DE35' WHERE cdPessoa = 101"));
        sql(u("UPDATE P_Juridica SET CGC = '99888777000166' WHERE cdPessoa = 102"));
    };
    const Caso casos[] = {
        {"MiClientes", 11, [&] { pessoas("C", "Cliente"); }, "Nome"},
        {"MiClientes", 11, [&] { cnpj("C", "Cliente"); }, "CNPJ", "12abc"},
        {"MiFornecedores", 12, [&] { cnpj("F", "Fornecedor"); }, "CNPJ", "12abc"},
        {"MiCredores", 12, [&] { cnpj("D", "Diversos"); }, "CNPJ", "12abc"},
        {"MiFornecedores", 12, [&] { pessoas("F", "Fornecedor"); }, "Nome"},
        {"MiCredores", 12, [&] { pessoas("D", "Diversos"); }, "Nome"},
        {"MiProfissionais", 255, [&] { pessoas("V", "Profissional"); }, "Nome"},
        {"MiConvenio", 867, [&] { pessoas("V", ""); }, "Convênio"},
        {"MiMedico", 866, [&] { pessoas("M", "", false); }, "Nome"},
        {"micdEstados", 118, [&] { duas(u("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF)"), u("'280000%1', %2, 'SE'")); },
         "Nome Município"},
        {"miClassificacao", 112,
         [&] { duas(u("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao)"), u("%1, '7300000%1', %2")); },
         "Descrição NCM"},
        {"miServicos", 256, [&] { duas(u("INSERT INTO ClServico (cdClassificacao, dsClassificacao)"), u("'10%1', %2")); },
         "Descrição"},
        {"CNAE1", 822, [&] { duas(u("INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag)"), u("'470000%1', %2, 0")); }, "Descrição"},
        {"MiGrupos", 101, [&] { duas(u("INSERT INTO Grupo (cdGrupo, nmGrupo)"), u("%1, %2")); }, "Grupo"},
        {"MiUnidade", 257, [&] { duas(u("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade)"), u("'U%1', %2")); }, "Descrição"},
        {"MiBancos", 15,
         [&] { duas(u("INSERT INTO Banco (cdBanco, nmBanco, NossoNumero, sequencialRemessa)"), u("%1, %2, 0, 0")); }, "Banco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        c.semeia();
        auto* tela = abreItem<TFrmMdCadastro>(c.item, c.tag, QStringLiteral("V"));
        ASSERT_NE(tela, nullptr);
        const int i = tela->CmbConsulta->findText(u(c.filtro));
        ASSERT_GE(i, 0);
        tela->CmbConsulta->setCurrentIndex(i);
        Q_EMIT tela->CmbConsulta->activated(i);
        processa();
        tecla(tela->edtConsulta, Qt::Key_A, Qt::ControlModifier);
        digita(tela->edtConsulta, u(c.digitado));
        processa();
        ASSERT_EQ(tela->ADOQryConsulta->rowCount(), 1);
        EXPECT_TRUE(temGuardado(tela->ADOQryConsulta, 0));
        fecha(u(c.item));
        // The next case starts from an empty store of its own rows.
        sql(u("DELETE FROM Endereco"));
        for (const char* t : {"P_Juridica", "P_Fisica", "Cliente", "Fornecedor", "Diversos", "Profissional", "Pessoa"})
            sql(QStringLiteral("DELETE FROM %1").arg(u(t)));
    }
}

// The lists other screens build, each with the text in another case and without accents (the
// launch numbers and the CNPJ, which may hold letters, in lower case).
TEST_F(BuscaDobrada, ListasAchamOTextoSemCaixaNemAcento)
{
    aceitaOrfaos(); // its cases empty tables with bare statements
    const QDate hoje = momentoPadrao().date();
    const auto linhas = [&](zv::db::Consulta& q) {
        q.executa();
        int n = 0;
        while (q.proxima())
            ++n;
        return n;
    };
    struct Caso {
        const char* lista;
        std::function<void()> semeia;
        std::function<int(const QString& digitado)> conta; // rows listed for the typed text
        const char* digitado;
    };
    const Caso casos[] = {
        {"Log de eventos por usuário",
         [&] {
             pessoas("U", "");
             for (int usuario : {101, 102})
                 sql(u("INSERT INTO LogEventos (dtEvento, dsEvento, cdUsuario) VALUES (:d, 'EVENTO', :u)"),
                     {{"d", hoje}, {"u", usuario}});
         },
         [&](const QString& t) {
             zv::admin::manutencao::FiltroLog f{hoje, hoje, t, {}, {}};
             zv::admin::manutencao::ParametrosLog p;
             zv::db::Consulta q(db(), zv::admin::manutencao::sqlLog(f, false, p));
             for (const auto& [nome, valor] : p)
                 q.param(nome, valor);
             return linhas(q);
         },
         "jose da conceicao"},
        {"Log de eventos por lançamento",
         [&] {
             sql(u("INSERT INTO LogEventos (dtEvento, dsEvento, dsLancamento) VALUES (:d, 'EVENTO', 'AB12')"), {{"d", hoje}});
             sql(u("INSERT INTO LogEventos (dtEvento, dsEvento, dsLancamento) VALUES (:d, 'EVENTO', 'AB13')"), {{"d", hoje}});
         },
         [&](const QString& t) {
             zv::admin::manutencao::FiltroLog f{hoje, hoje, {}, t, {}};
             zv::admin::manutencao::ParametrosLog p;
             zv::db::Consulta q(db(), zv::admin::manutencao::sqlLog(f, false, p));
             for (const auto& [nome, valor] : p)
                 q.param(nome, valor);
             return linhas(q);
         },
         "ab12"},
        {"Pedidos de compra por fornecedor",
         [&] {
             pessoas("F", "Fornecedor");
             for (int pedido : {1, 2})
                 sql(u("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (:n, :p, 'N', :d)"),
                     {{"n", pedido}, {"p", 100 + pedido}, {"d", hoje}});
         },
         [&](const QString& t) {
             zv::compras::FiltroPedidos f;
             f.texto = t;
             f.de = f.ate = hoje;
             return linhas(*zv::compras::consultaPedidos(f).cria(db()));
         },
         "JOSE DA CONC"},
        {"Clientes para a filial por CNPJ",
         [&] {
             pessoas("C", "Cliente");
             sql(u("UPDATE P_Juridica SET CGC = '12ABC34501DE35' WHERE cdPessoa = 101"));
             sql(u("UPDATE Pessoa SET dtCadastro = :d"), {{"d", hoje}});
         },
         [&](const QString& t) { return int(zv::cadastros::filiais::pesquisarClientes(zv::cadastros::filiais::PesquisaCliente::CNPJ, t, hoje, hoje).size()); },
         "12abc"},
        {"Controle de vasilhames por lançamento",
         [&] {
             pessoas("C", "Cliente");
             zv::vendas::TLojaGravacao::insereEmprestimo(db(), u("AB1"), 101, 0, 2, hoje);
             zv::vendas::TLojaGravacao::insereEmprestimo(db(), u("CD1"), 102, 0, 2, hoje);
         },
         [&](const QString& t) {
             zv::posvenda::TFiltroVasilhames f;
             f.de = f.ate = hoje;
             f.lancamento = t;
             return int(zv::posvenda::TControleVasilhames::lista(db(), f).size());
         },
         "ab"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        c.semeia();
        EXPECT_EQ(c.conta(QString::fromUtf8(c.digitado)), 1);
        sql(u("DELETE FROM Endereco"));
        for (const char* t : {"P_Juridica", "P_Fisica", "Cliente", "Fornecedor", "Diversos", "Profissional", "Pessoa"})
            sql(QStringLiteral("DELETE FROM %1").arg(u(t)));
    }
}
