// A registry row still named elsewhere is not deleted: each registry screen, opened from its menu
// item, is asked to delete a row that one other row names (a customer naming an employee as his
// salesman, a price table naming a product, a launch naming a cost centre …). The user answers Yes
// to every question; the screen refuses with its own words, and the row and the row naming it stay.
// The rows that name are, where the registry's own looks before the question already knew one kind,
// of another kind: the refusal comes from the reference list checked inside the delete's transaction.
#include "frame/forms/MdCadastro.h"
#include "Tela.h"
#include "TesteCadastroMenu.h"
#include "TextoTeste.h"
#include "TodasAsTelas.h"

#include <QPushButton>
#include <functional>

using namespace zv::teste;

namespace {

// Fixture that writes its rows straight into the database with SQL, so no registry screen takes
// part in preparing a case. The helpers give a row only the columns named here; a case that needs
// more sets them with its own UPDATE, as the employee case does with cdCargo after calling
// pessoa().
class ExclusaoEmUso : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTodasAsTelas();
        p->show();
        // Every right of every registry swept: the screens that ask for another tag than their
        // menu's find it too.
        for (int tag : {11, 12, 13, 14, 15, 16, 18, 19, 101, 102, 103, 104, 105, 106, 107, 108, 110, 112, 113, 114, 116,
                        118, 119, 255, 256, 257, 259, 822, 866, 867})
            permite(tag, QStringLiteral("VNAEI"));
    }
    // A person of a role ("Ser") with the rows the people lists join: address, natural or legal row,
    // and the role's own table (none when empty).
    void pessoa(int cd, const char* ser, const char* papel, bool juridica = true)
    {
        // The flag juridica decides both Existir here and the table written further down, so the
        // two agree: pessoa(10, "U", "Funcionario", false) stores 'F' and a P_Fisica row, while
        // the default stores 'J' and a P_Juridica row.
        sql(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, :s, :e, 'S')"),
            {{"c", cd}, {"n", QStringLiteral("PESSOA %1").arg(cd)}, {"s", u(ser)}, {"e", juridica ? u("J") : u("F")}});
        // The address takes the person's own number as cdEndereco, so a case with persons 10 and
        // 20 gets addresses 10 and 20 and the two never share one.
        sql(u("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsUf, dsCidade) VALUES (:c, :c2, 'RUA UM', 'SE', 'ARACAJU')"),
            {{"c", cd}, {"c2", cd}});
        if (juridica)
            sql(u("INSERT INTO P_Juridica (cdPessoa, nmRazao) VALUES (:c, 'RAZAO')"), {{"c", cd}});
        else
            sql(u("INSERT INTO P_Fisica (cdPessoa) VALUES (:c)"), {{"c", cd}});
        // The role table's name goes into the SQL text because a bound parameter cannot stand for
        // a table. The test reads the first character, so a person without a role table is passed
        // as "", not as a null pointer.
        if (*papel)
            sql(QStringLiteral("INSERT INTO %1 (cdPessoa) VALUES (:c)").arg(u(papel)), {{"c", cd}});
    }
    // Product with optional extra columns. The text in extras is put unquoted after SET, and p
    // carries the parameters of that UPDATE, so p must hold "cd" whenever extras is given:
    // produto(30, "dsUnidade = 'CX'", {{"cd", 30}}) ends as UPDATE Produto SET dsUnidade = 'CX'
    // WHERE cdProduto = 30.
    void produto(int cd, const QString& extras = {}, zv::db::Parametros p = {})
    {
        sql(u("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo) VALUES (:c, :n, 'S')"),
            {{"c", cd}, {"n", QStringLiteral("PRODUTO %1").arg(cd)}});
        // With no extras the UPDATE is skipped, since a SET with nothing after it is not valid
        // SQL.
        if (!extras.isEmpty())
            sql(u("UPDATE Produto SET ") + extras + u(" WHERE cdProduto = :cd"), p);
    }
    // A launch of person `cd` with a column set.
    void lancamento(int cd, const char* coluna, const QVariant& valor)
    {
        // The column name is spliced in and its value bound. The column must not be one the
        // statement already lists, such as cdPessoa, because an INSERT may not name a column
        // twice. The launch number is fixed at '900', so each case writes at most one launch.
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, %1) VALUES ('900', :c, 'F', :d, :v)")
                .arg(u(coluna)),
            {{"c", cd}, {"d", QDate(2026, 3, 10)}, {"v", valor}});
    }
};

// One registry to try: the rows to seed, how to find the row to delete, the refusal expected and
// the count that proves nothing went. A new registry needs an entry here and also its tables in
// the clean-up at the end of the loop, or its rows stay for the cases after it.
struct Caso {
    // Object name of the menu action. It is read as Latin-1, which is enough because the names are
    // plain ASCII; the list column, the message and the query are read as UTF-8 because they may
    // hold accents, as in "Código".
    const char* item;
    // Run at the start of the case's turn, not when the table is built, so the rows of one case
    // are not there while another is tried.
    std::function<void()> semeia;
    const char* campo;  // the list column that finds the row
    // A variant because the keys differ in type: 10 for a person, but the text "CX" for a unit and
    // "2800308" for a municipality.
    QVariant valor;
    // Must repeat the screen's words exactly, odd spacing and capitals included: the group's
    // refusal has two blanks in "não  pode" and the cost group's ends in a blank.
    const char* mensagem;  // the screen's refusal
    // A single query giving a single number, the sum of one count per table. In the customer case
    // it is 1 customer + 1 cheque = 2; if the customer were deleted, or the cheque no longer named
    // him, it would give 1 and the check would fail.
    const char* ficam;     // a count of the rows that must stay (the row and the one naming it)
    int quantos;
};

// Runs the whole table in one test, on one main window and one database. Each turn seeds, opens
// the screen from the menu, brings the row to the data page, asks for the delete, compares message
// and count, then closes the screen and empties the tables for the next turn.
TEST_F(ExclusaoEmUso, CadaCadastroRecusaComSuaMensagemEMantemAsLinhas)
{
    // Built inside the test because the seeding lambdas capture the fixture through this to reach
    // its helpers.
    const Caso casos[] = {
        // People of every role: each keeps its rows while another row names the person.
        {"MiFuncio",
         [this] {
             sql(u("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR')"));
             pessoa(10, "U", "Funcionario", false);
             sql(u("UPDATE Funcionario SET cdCargo = 1 WHERE cdPessoa = 10"));
             pessoa(20, "C", "Cliente");
             // The customer names the employee in cdPessoa_1; his own number, 20, is in cdPessoa.
             // Three rows must stay here: the employee's Pessoa and Funcionario rows and this
             // customer.
             sql(u("UPDATE Cliente SET cdPessoa_1 = 10 WHERE cdPessoa = 20"));
         },
         "Código", 10, "Você não pode excluir este funcionário!",
         "SELECT (SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Funcionario WHERE cdPessoa = 10) "
         "+ (SELECT COUNT(*) FROM Cliente WHERE cdPessoa_1 = 10)",
         3},
        {"MiClientes",
         [this] {
             pessoa(10, "C", "Cliente");
             sql(u("INSERT INTO Cheque (nrCodigo, cdPessoa, dsStatus) VALUES (1, 10, 'A')"));
         },
         "Código", 10, "Você não pode excluir este cliente!",
         "SELECT (SELECT COUNT(*) FROM Cliente WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Cheque WHERE cdPessoa = 10)", 2},
        {"MiFornecedores",
         [this] {
             pessoa(10, "F", "Fornecedor");
             // The order names the supplier in cdPessoa_1, so that is the column the count reads,
             // not cdPessoa.
             sql(u("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag) VALUES (1, 10, 'N')"));
         },
         "Código", 10, "Você não pode excluir este fornecedor!",
         "SELECT (SELECT COUNT(*) FROM Fornecedor WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM PedidoCompra WHERE cdPessoa_1 = 10)", 2},
        {"MiTransportadora",
         [this] {
             pessoa(10, "P", "Transportadora");
             // Two person columns with different parts: cdPessoa is just filled with 1, and
             // cdCodigo = 10 is what names the carrier.
             sql(u("INSERT INTO IteTransportadora (dsLancamento, cdPessoa, dsStatus, cdCodigo) VALUES ('1', 1, 'F', 10)"));
         },
         "Código", 10, "Você não pode excluir esta transportadora!",
         "SELECT (SELECT COUNT(*) FROM Transportadora WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM IteTransportadora WHERE cdCodigo = 10)", 2},
        {"MiCredores",
         [this] {
             pessoa(10, "D", "Diversos");
             sql(u("INSERT INTO Recibo (cdPessoa, vlValor) VALUES (10, 5)"));
         },
         "Código", 10, "Você não pode excluir este credor!",
         "SELECT (SELECT COUNT(*) FROM Diversos WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Recibo WHERE cdPessoa = 10)", 2},
        {"MiFiliais",
         [this] {
             pessoa(10, "I", "Filial");
             produto(30);
             // The branch is named by a price of its own for product 30, which is why a product is
             // seeded in a case about branches.
             sql(u("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco) VALUES (10, 30, 2)"));
         },
         "Código", 10, "Você não pode excluir esta filial!",
         "SELECT (SELECT COUNT(*) FROM Filial WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM iteFilialProduto WHERE cdFilial = 10)", 2},
        {"MiMedico",
         [this] {
             // A doctor is seeded with no role table, only with Ser 'M', so the count looks for
             // him in Pessoa.
             pessoa(10, "M", "", false);
             pessoa(20, "C", "Cliente");
             // The launch belongs to customer 20 and names person 10 in cdMedico alone, so a look
             // at the launch's cdPessoa would not find the doctor.
             lancamento(20, "cdMedico", 10);
         },
         "Código", 10, "Você não pode excluir esse Médico!",
         "SELECT (SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Lancto WHERE cdMedico = 10)", 2},
        {"MiConvenio",
         [this] {
             pessoa(10, "V", "");
             pessoa(20, "C", "Cliente");
             // As with the doctor, the launch is the customer's and the only link to person 10 is
             // the column set here, cdConvenio_H.
             lancamento(20, "cdConvenio_H", 10);
         },
         "Código", 10, "Você Não pode excluir este Convênio!",
         "SELECT (SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Lancto WHERE cdConvenio_H = 10)", 2},
        {"MiProfissionais",
         [this] {
             // Ser is 'V' here as in the case before; what sets this person apart is his row in
             // Profissional, and that is the row counted.
             pessoa(10, "V", "Profissional");
             sql(u("INSERT INTO Orcamento (nrOrcamento, cdCliente, cdProfissional, dsImpresso) VALUES (1, 1, 10, 'N')"));
         },
         "Código", 10, "Você não pode excluir este Profissional!",
         "SELECT (SELECT COUNT(*) FROM Profissional WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Orcamento WHERE cdProfissional = 10)", 2},
        {"MiCartao",
         [this] {
             // Written by hand instead of through pessoa(): the card's Cartao row needs dsStatus,
             // which the helper does not set, and this person gets no address and no P_Juridica
             // row.
             sql(u("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'BANDEIRA', 'T', 'J', 'S')"));
             sql(u("INSERT INTO Cartao (cdPessoa, dsStatus) VALUES (40, 'S')"));
             // The cash row's cdPessoa is 1; the card is named in cdParticipante.
             sql(u("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, vlValor, cdParticipante) VALUES ('1', 1, 'F', 5, 40)"));
         },
         "Código", 40, "Você não pode excluir este cartão de crédito!",
         "SELECT (SELECT COUNT(*) FROM Cartao WHERE cdPessoa = 40) + (SELECT COUNT(*) FROM Caixa WHERE cdParticipante = 40)", 2},
        {"MiAdmCartao",
         [this] {
             pessoa(10, "A", "admCartao");
             // Here the launch's own cdPessoa is the reference. The cdTipo is passed only because
             // the helper needs some column to set.
             lancamento(10, "cdTipo", 1);
         },
         "Código", 10, "Você não pode excluir esta administradora!",
         "SELECT (SELECT COUNT(*) FROM admCartao WHERE cdPessoa = 10) + (SELECT COUNT(*) FROM Lancto WHERE cdPessoa = 10)", 2},

        // Products and their classifications.
        {"MiGrupos",
         [this] {
             sql(u("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'BEBIDAS')"));
             pessoa(10, "U", "Funcionario", false);
             // The group is named by a goal of employee 10 and by no product, so a look at the
             // products alone would let the group go.
             sql(u("INSERT INTO Meta (cdFuncionario, dtInsercaoMeta, dtFinalizacaoMeta, cdGrupo, dsStatus) VALUES (10, :i, :f, 7, 'A')"),
                 {{"i", QDate(2026, 3, 1)}, {"f", QDate(2026, 3, 31)}});
         },
         "Codigo", 7, "Você não  pode excluir este grupo!",
         "SELECT (SELECT COUNT(*) FROM Grupo WHERE cdGrupo = 7) + (SELECT COUNT(*) FROM Meta WHERE cdGrupo = 7)", 2},
        {"MiSubGrupo",
         [this] {
             sql(u("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'BEBIDAS')"));
             sql(u("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (8, 'SUCOS', 7)"));
             produto(30, u("cdGrupo = 7, cdSubGrupo = 8"), {{"cd", 30}});
         },
         "Cod_Sub_Grupo", 8, "Esse sub grupo não poderá ser excluido, enquanto o mesmo estiver vinculado a um ou mais produto(s)",
         "SELECT (SELECT COUNT(*) FROM SubGrupo WHERE cdSubGrupo = 8) + (SELECT COUNT(*) FROM Produto WHERE cdSubGrupo = 8)", 2},
        {"MiUnidade",
         [this] {
             sql(u("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) VALUES ('CX', 'CAIXA', 1)"));
             produto(30, u("dsUnidade = 'CX'"), {{"cd", 30}});
         },
         "dsUnidade", u("CX"), "Não é possivel excluir essa unidade pois ela está vinculada a um ou mais produtos!",
         "SELECT (SELECT COUNT(*) FROM Unidade WHERE dsUnidade = 'CX') + (SELECT COUNT(*) FROM Produto WHERE dsUnidade = 'CX')", 2},
        {"miClassificacao",
         [this] {
             sql(u("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao) VALUES (5, '22021000', 'AGUAS')"));
             // The product's dsMercosul, 22029900, differs on purpose from the classification's
             // 22021000. The one link left is cdClassificacaoFiscal = 5, so a look that compares
             // the codes would find nothing.
             produto(30, u("cdClassificacaoFiscal = 5, dsMercosul = '22029900'"), {{"cd", 30}});
         },
         "cdCodigo", 5, "Não é possível excluir esta Classificação!",
         "SELECT (SELECT COUNT(*) FROM ClFiscal WHERE cdCodigo = 5) + (SELECT COUNT(*) FROM Produto WHERE cdClassificacaoFiscal = 5)", 2},

        // Finance, places and the small parameter registries.
        {"MiCustos",
         [this] {
             sql(u("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (3, 'DESPESAS')"));
             sql(u("INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsExcluir, dsAtivo) VALUES (60, 'ALUGUEL', 3, 'D', 'S', 'S')"));
             pessoa(10, "D", "Diversos");
             lancamento(10, "cdTipo", 60);
         },
         "cdTipo", 60, "Não é possível excluir este Centro de Custo!",
         "SELECT (SELECT COUNT(*) FROM TpLancto WHERE cdTipo = 60) + (SELECT COUNT(*) FROM Lancto WHERE cdTipo = 60)", 2},
        {"MicdGpCusto",
         [this] {
             sql(u("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (3, 'DESPESAS')"));
             // The same cost centre that is the row to delete in the case before is now the row
             // that names: it holds group 3 in cdCusto.
             sql(u("INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsExcluir, dsAtivo) VALUES (60, 'ALUGUEL', 3, 'D', 'S', 'S')"));
         },
         "cdCusto", 3, "Você não pode excluir este Grupo ",
         "SELECT (SELECT COUNT(*) FROM GpCusto WHERE cdCusto = 3) + (SELECT COUNT(*) FROM TpLancto WHERE cdCusto = 3)", 2},
        {"MiCdCFOP",
         [this] {
             sql(u("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota) VALUES ('5999', '', 'OUTRA', 'OUTRA')"));
             produto(30, u("dsCFOPD = '5999'"), {{"cd", 30}});
         },
         "cdCFOP", u("5999"), "CFOP não pode ser excluída pois existem registros relacionados a ele!",
         "SELECT (SELECT COUNT(*) FROM CFOP WHERE cdCFOP = '5999') + (SELECT COUNT(*) FROM Produto WHERE dsCFOPD = '5999')", 2},
        {"micdEstados",
         [this] {
             sql(u("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2800308', 'ARACAJU', 'SE')"));
             pessoa(10, "C", "Cliente");
             // The municipality's key is the text '2800308', while the launch gets the number
             // 2800308. The count compares each column in its own type, and the reference has to
             // be recognised across the two.
             lancamento(10, "Codigo_Municipio", 2800308);
         },
         "cdMunicipio", u("2800308"), "Você não pode excluir este Município!",
         "SELECT (SELECT COUNT(*) FROM Municipio WHERE cdMunicipio = '2800308') + (SELECT COUNT(*) FROM Lancto WHERE Codigo_Municipio = 2800308)",
         2},
        {"MiEstados",
         [this] {
             sql(u("INSERT INTO Estado (dsUf, nmEstado) VALUES ('ZZ', 'ESTADO TESTE')"));
             // 'ZZ' is a made-up state, so this case touches no real one, and the clean-up can
             // remove it by that code while leaving the other rows of Estado.
             sql(u("INSERT INTO Contabilista (CDCODIGO, NMPESSOA, DSUF) VALUES (1, 'CONTADOR', 'ZZ')"));
         },
         "Sigla", u("ZZ"), "Você não pode excluir este estado!",
         "SELECT (SELECT COUNT(*) FROM Estado WHERE dsUf = 'ZZ') + (SELECT COUNT(*) FROM Contabilista WHERE DSUF = 'ZZ')", 2},
        {"MiRegiao",
         [this] {
             sql(u("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (4, 'NORTE')"));
             pessoa(10, "C", "Cliente");
             sql(u("UPDATE Cliente SET cdRegiao = 4 WHERE cdPessoa = 10"));
         },
         "cdRegiao", 4, "Região não pode ser excluida. Existe algum cliente lotado nessa região!",
         "SELECT (SELECT COUNT(*) FROM Regiao WHERE cdRegiao = 4) + (SELECT COUNT(*) FROM Cliente WHERE cdRegiao = 4)", 2},
        {"MiTipodeCliente",
         [this] {
             sql(u("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (4, 'ATACADO')"));
             produto(30);
             sql(u("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (30, 4)"));
         },
         "cdCodigo", 4, "Tipo de cliente não pode ser excluído!",
         "SELECT (SELECT COUNT(*) FROM TpCliente WHERE cdCodigo = 4) + (SELECT COUNT(*) FROM Produto_TipoCli WHERE cdTipoCli = 4)", 2},
        {"MiCargos",
         [this] {
             sql(u("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (4, 'CAIXA')"));
             pessoa(10, "U", "Funcionario", false);
             sql(u("UPDATE Funcionario SET cdCargo = 4 WHERE cdPessoa = 10"));
         },
         "cdCargo", 4, "Não foi possível excluir este Cargo.",
         "SELECT (SELECT COUNT(*) FROM Cargo WHERE cdCargo = 4) + (SELECT COUNT(*) FROM Funcionario WHERE cdCargo = 4)", 2},
        {"MiSetores",
         [this] {
             sql(u("INSERT INTO Setor (cdSetor, dsSetor) VALUES (4, 'LOJA')"));
             pessoa(10, "U", "Funcionario", false);
             sql(u("UPDATE Funcionario SET cdSetor = 4 WHERE cdPessoa = 10"));
         },
         "cdSetor", 4, "Não é possível excluir este Setor!",
         "SELECT (SELECT COUNT(*) FROM Setor WHERE cdSetor = 4) + (SELECT COUNT(*) FROM Funcionario WHERE cdSetor = 4)", 2},
        {"Escola1",
         [this] {
             sql(u("INSERT INTO Escola (cdEscola, dsEscola) VALUES (4, 'ESCOLA UM')"));
             sql(u("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, 'PRIMEIRO ANO')"));
             sql(u("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (6, 5, :a, 4)"), {{"a", QDate(2026, 3, 16)}});
         },
         "cdEscola", 4, "Você não pode excluir esta escola!",
         "SELECT (SELECT COUNT(*) FROM Escola WHERE cdEscola = 4) + (SELECT COUNT(*) FROM ListaEscolar WHERE cdEscola = 4)", 2},
        {"Srie1",
         [this] {
             sql(u("INSERT INTO Escola (cdEscola, dsEscola) VALUES (4, 'ESCOLA UM')"));
             sql(u("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, 'PRIMEIRO ANO')"));
             // The same three rows as in the school's case, now seen from the series: the one list
             // names both, in cdEscola and in cdSerie.
             sql(u("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (6, 5, :a, 4)"), {{"a", QDate(2026, 3, 16)}});
         },
         "cdSerie", 5, "Você não pode excluir esta série!",
         "SELECT (SELECT COUNT(*) FROM SerieEscolar WHERE cdSerie = 5) + (SELECT COUNT(*) FROM ListaEscolar WHERE cdSerie = 5)", 2},
        {"Lista1",
         [this] {
             sql(u("INSERT INTO Escola (cdEscola, dsEscola) VALUES (4, 'ESCOLA UM')"));
             sql(u("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, 'PRIMEIRO ANO')"));
             sql(u("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (6, 5, :a, 4)"), {{"a", QDate(2026, 3, 16)}});
             // The quote keeps the list's number as text, '6', while ListaEscolar is given the
             // number 6.
             sql(u("INSERT INTO Orcamento (nrOrcamento, cdCliente, cdLista, dsImpresso) VALUES (1, 1, '6', 'N')"));
         },
         "cdLista", 6, "Você não pode excluir o Dado!",
         "SELECT (SELECT COUNT(*) FROM ListaEscolar WHERE cdLista = 6) + (SELECT COUNT(*) FROM Orcamento WHERE cdLista = '6')", 2},
        {"miCadCobranca",
         [this] {
             sql(u("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (40, 'CARNE', '99', 'S')"));
             pessoa(10, "C", "Cliente");
             lancamento(10, "cdCobranca", 40);
         },
         "Codigo", 40, "Você não pode excluir este Tipo de cobrança!",
         "SELECT (SELECT COUNT(*) FROM TP_COBRANCA WHERE cdCobranca = 40) + (SELECT COUNT(*) FROM Lancto WHERE cdCobranca = 40)", 2},
        {"miCdConcorrencia",
         [this] {
             sql(u("INSERT INTO Concorrente (nmConcorrente) VALUES ('MERCADO VIZINHO')"));
             produto(30);
             sql(u("INSERT INTO PrecoConcorrente (id_PrecoConcorrente, cdUsuario) VALUES (1, 1)"));
             // The competitor is inserted without a number, so its key is read back with a SELECT
             // instead of being written here. One competitor gives one price line. The counts of
             // this case have no WHERE, so 1 + 1 = 2 holds only if both tables were empty before
             // it.
             sql(u("INSERT INTO ItePrecoConcorrente (id_PrecoConcorrente, cdConcorrente, cdProduto, vlPreco) "
                     "SELECT 1, cdConcorrente, 30, 2 FROM Concorrente"));
         },
         "nmConcorrente", u("MERCADO VIZINHO"), "Você não  pode excluir este Concorrente!",
         "SELECT (SELECT COUNT(*) FROM Concorrente) + (SELECT COUNT(*) FROM ItePrecoConcorrente)", 2},
        {"MiBancos",
         [this] {
             sql(u("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, diasBaixa, nrLayoutBoleto) VALUES (1, 'BANCO UM', '123', 0, 0)"));
             pessoa(10, "C", "Cliente");
             // The slip keeps the bank's number in three digits.
             sql(u("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, cdBanco, ContaCorrente) VALUES (1, '7', 10, 5, '001', '123')"));
         },
         "Numero", 1, "Não é possível excluir este Banco!",
         "SELECT (SELECT COUNT(*) FROM Banco WHERE cdBanco = 1) + (SELECT COUNT(*) FROM Boleto WHERE cdBanco = '001')", 2},
        {"MiContas",
         [this] {
             sql(u("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, diasBaixa, nrLayoutBoleto) VALUES (1, 'BANCO UM', '123', 0, 0)"));
             // The account also gets a Pessoa row under its own number, 70, with no role table.
             pessoa(70, "9", "");
             sql(u("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo, nmConta) VALUES (70, 1, '4455', '10', 1, 'MOVIMENTO')"));
             // The cheque does not carry the account's code, 70. It names the account by bank 1
             // and number '4455', and the count looks for that number.
             sql(u("INSERT INTO Cheque (nrCodigo, cdPessoa, cdBanco, nrConta, dsStatus, dsDeb_Cred) VALUES (1, 1, 1, '4455', 'A', 'D')"));
         },
         "cdConta", 70, "Não é possível excluir essa conta!",
         "SELECT (SELECT COUNT(*) FROM Conta WHERE cdConta = 70) + (SELECT COUNT(*) FROM Cheque WHERE nrConta = '4455')", 2},

        // Tax registries.
        {"MiAliquotas",
         [this] {
             sql(u("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('Z9', 'C', 17)"));
             produto(30, u("dsCodTributacao = 'Z9'"), {{"cd", 30}});
         },
         "dsCodTributacao", u("Z9"), "Você não pode excluir esta aliquota!",
         "SELECT (SELECT COUNT(*) FROM Aliquotas WHERE dsCodTributacao = 'Z9') + (SELECT COUNT(*) FROM Produto WHERE dsCodTributacao = 'Z9')", 2},
        {"MiAliquotasIPI",
         [this] {
             sql(u("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor) VALUES ('Z9', 5)"));
             // The product names the rate in cdIPI; the case before used the same code 'Z9' in
             // dsCodTributacao. Its rows are already gone when this one is seeded, so the two
             // cannot be confused.
             produto(30, u("cdIPI = 'Z9'"), {{"cd", 30}});
         },
         "dsCodTributacao", u("Z9"), "Você não pode excluir esta aliquota!",
         "SELECT (SELECT COUNT(*) FROM AliquotasIPI WHERE dsCodTributacao = 'Z9') + (SELECT COUNT(*) FROM Produto WHERE cdIPI = 'Z9')", 2},
        {"miCEST",
         [this] {
             sql(u("INSERT INTO TB_CEST (CEST, Descricao) VALUES ('0300100', 'AGUA')"));
             // The fiscal classification takes idCEST from the row just inserted, whose number is
             // not chosen here. The count can therefore only ask for a classification with some
             // IdCEST, which is enough because ClFiscal is emptied after each case.
             sql(u("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, IdCEST) "
                     "SELECT 5, '22021000', 'AGUAS', idCEST FROM TB_CEST WHERE CEST = '0300100'"));
         },
         "CEST", u("0300100"), "Não é possível excluir este CEST!",
         "SELECT (SELECT COUNT(*) FROM TB_CEST WHERE CEST = '0300100') + (SELECT COUNT(*) FROM ClFiscal WHERE IdCEST IS NOT NULL)", 2},
        {"miServicos",
         [this] {
             sql(u("INSERT INTO ClServico (cdClassificacao, dsClassificacao) VALUES ('0107', 'PROGRAMAS')"));
             // Services are named through dsMercosul, by the code itself and not by a numeric key.
             produto(30, u("dsMercosul = '0107'"), {{"cd", 30}});
         },
         "cdClassificacao", u("0107"), "Existem produtos no cadastro com esta classificação!\nPor isso, você não poderá excluir.",
         "SELECT (SELECT COUNT(*) FROM ClServico WHERE cdClassificacao = '0107') + (SELECT COUNT(*) FROM Produto WHERE dsMercosul = '0107')", 2},
        {"CNAE1",
         [this] {
             sql(u("INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag) VALUES ('4711302', 'SUPERMERCADOS', 1)"));
             // Adds the settings row only when there is none. The UPDATE after it has no WHERE, so
             // the expected 2 (one activity code and one settings row) depends on there being a
             // single settings row.
             sql(u("INSERT INTO Configuracao (cdConfiguracao) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Configuracao)"));
             sql(u("UPDATE Configuracao SET CDCNAE = '4711302'"));
         },
         "cdCNAE", u("4711302"), "Não é possível excluir este Código de atividade!",
         "SELECT (SELECT COUNT(*) FROM CNAE WHERE cdCNAE = '4711302') + (SELECT COUNT(*) FROM Configuracao WHERE CDCNAE = '4711302')", 2},
        {"Localdeentregadosprodutos1",
         [this] {
             sql(u("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (3, 'DEPOSITO', 'S')"));
             sql(u("INSERT INTO Orcamento (nrOrcamento, cdCliente, dsImpresso) VALUES (1, 1, 'N')"));
             // The quote's line is what names the place, in ID_Entrega and as the text '3'; the
             // quote above it only gives the line its parent.
             sql(u("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, ID_Entrega) VALUES (1, 1, 30, 1, '3')"));
         },
         "Codigo", 3, "Você não pode excluir este local de entrega de produtos!",
         "SELECT (SELECT COUNT(*) FROM LocalEntrega WHERE id = 3) + (SELECT COUNT(*) FROM IteOrcamento WHERE ID_Entrega = '3')", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        // A failed ASSERT returns from the function it stands in. Inside this lambda it ends only
        // the current case, so the closing and the clean-up below still run and the remaining
        // registries are still tried.
        [&] {
            ASSERT_NO_THROW(c.semeia());
            QAction* a = item(QString::fromLatin1(c.item));
            ASSERT_NE(a, nullptr);
            // What the login turns on where the store uses the screen.
            a->setVisible(true);
            // An action that is disabled ignores trigger(), so without this the screen would not
            // open.
            a->setEnabled(true);
            a->trigger();
            processa();
            auto* t = qobject_cast<TFrmMdCadastro*>(TelaAberta(QString::fromLatin1(c.item)));
            ASSERT_NE(t, nullptr);
            abreComMouse(t, QString::fromUtf8(c.campo), c.valor);
            // The delete is clicked only with the record on the data page; otherwise the case ends
            // here, with neither the message nor the count compared.
            if (t->PgCtrolMdCadastro->currentWidget() != t->TBSheetMdCadastroDados)
                return;
            // Drops what was said while the screen opened, so that only a message given after the
            // delete is asked for can satisfy the check.
            mensagens().limpa();
            clica(t->BtnMdExcluir);
            EXPECT_TRUE(mensagens().contem(QString::fromUtf8(c.mensagem))) << mensagens().textos().join(u(" | ")).toStdString();
            // Read from the database after the refusal, so a screen that shows the right words but
            // has already removed or changed a row still fails.
            EXPECT_EQ(um(QString::fromUtf8(c.ficam)).toInt(), c.quantos);
        }();
        // Outside the lambda, so a screen left open by a case that ended early is closed too,
        // before its rows are deleted under it.
        if (TelaAberta(QString::fromLatin1(c.item)))
            fecha(QString::fromLatin1(c.item));
        // Each registry starts from a database without the others' rows.
        for (const char* tabela : {"IteOrcamento", "Orcamento", "Lancto", "Caixa", "Cheque", "Boleto", "Recibo", "PedidoCompra",
                                   "IteTransportadora", "iteFilialProduto", "ItemTabelaPreco", "TabelaPreco", "Meta",
                                   "Produto_TipoCli", "ItePrecoConcorrente", "PrecoConcorrente", "Concorrente", "ListaEscolar",
                                   "Escola", "SerieEscolar", "Produto", "SubGrupo", "Grupo", "ClFiscal", "TB_CEST", "ClServico",
                                   "CNAE", "TpLancto", "GpCusto", "CFOP", "Municipio", "Contabilista", "Regiao", "TpCliente",
                                   "Cargo", "Setor", "TP_COBRANCA", "Conta", "Banco", "Aliquotas", "AliquotasIPI",
                                   "LocalEntrega", "Cartao", "admCartao", "Cliente", "Fornecedor", "Funcionario",
                                   "Transportadora", "Diversos", "Filial", "Profissional", "P_Fisica", "P_Juridica",
                                   "Endereco"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        // Comes after the role tables and the addresses, which carry the person's number. Person 1
        // is kept because several cases write 1 in a person column without seeding anybody, such
        // as the cheque of the accounts case.
        sql(u("DELETE FROM Pessoa WHERE cdPessoa <> 1"));
        sql(u("DELETE FROM Estado WHERE dsUf = 'ZZ'"));
        sql(u("DELETE FROM Unidade WHERE dsUnidade = 'CX'"));
        // The settings row itself stays; only its activity code is cleared, so it no longer names
        // the CNAE row deleted above.
        sql(u("UPDATE Configuracao SET CDCNAE = NULL"));
    }
}

} // namespace
