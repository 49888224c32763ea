// The service-call registers' shared save flow and list: the rights of tag 823 (the settle asks
// none beyond the menu's), the clash, one transaction with its event per save, a failed save rolled back and
// logged, the delete, and the list's filters as bound values.
#include "NomeadosTeste.h"
#include "frame/session/EstadoLogin.h"
#include "makerlink/chamadostecnicos/ListaChamados.h"
#include "makerlink/chamadostecnicos/ModeloChamado.h"
#include "platform/db/Consulta.h"
#include "TesteModulo.h"

#include <gtest/gtest.h>

using namespace zv::chamadostecnicos;

namespace {

class ChamadoTecModelo : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        EstadoLogin() = TEstadoLogin();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        direitos(QStringLiteral("NAEVIB"));
        sql("INSERT INTO Cargo (cdCargo) VALUES (1)");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Contrato Ouro')");
        pessoa(10, "Padaria Central", "C", "I");
        pessoa(11, "Mercado Bom Preço", "C", "2");
        pessoa(12, "Escola Municipal", "C", "3");
        pessoa(13, "Prefeitura de Itu", "C", "4");
        pessoa(14, "Farmácia D'Ávila", "C", "I");
        for (auto [codigo, nome] : {std::pair{20, "Carlos Técnico"}, std::pair{21, "Ana Técnica"}}) {
            sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (:c, :n, 'U', 'S')",
                {{"c", codigo}, {"n", QString::fromUtf8(nome)}});
            sql("INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (:c, :n, 1)",
                {{"c", codigo}, {"n", QString::fromUtf8(nome)}});
        }
    }
    void TearDown() override
    {
        EstadoLogin() = TEstadoLogin();
        TesteModulo::TearDown();
    }

    void sql(const char* comando, zv::db::Parametros p = {}) { zv::db::executa(db(), QString::fromUtf8(comando), p); }
    QVariant um(const char* consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), QString::fromUtf8(consulta), p); }
    void pessoa(int codigo, const char* nome, const char* ser, const char* classe)
    {
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (:c, :n, :s, 'S')",
            {{"c", codigo}, {"n", QString::fromUtf8(nome)}, {"s", QString::fromUtf8(ser)}});
        sql("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (:c, 1, :p)",
            {{"c", codigo}, {"p", QString::fromUtf8(classe)}});
    }
    // The logged-in user's modes of tag 823, letters of "NAEVIB".
    static void direitos(const QString& modos)
    {
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = QStringLiteral("823");
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            linha[i + 1] = modos.contains(letras[i]) ? QStringLiteral("X") : QString();
    }
    static TLinhaChamado chamado(int cliente, int tecnico, const QDate& data, const QString& hora)
    {
        TLinhaChamado c;
        c.dtData = data;
        c.hrmarcada = hora;
        c.dsTipo = QStringLiteral("C");
        c.cdPessoa = cliente;
        c.cdPessoa_1 = tecnico;
        c.dsContato = QStringLiteral("Dona Maria");
        c.dsCausa = QStringLiteral("Impressora fiscal travando");
        return c;
    }
    static TItemChamado item(int produto, double qtd, const char* valor)
    {
        TItemChamado i;
        i.cdProduto = produto;
        i.nrQtd = qtd;
        i.vlUnitario = zv::Currency::deTexto(QString::fromLatin1(valor));
        return i;
    }
    QStringList eventos()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento, cdUsuario, cdOpcao FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << QStringLiteral("%1|%2|%3|%4").arg(q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
                                                   q.valor(3).toString());
        return r;
    }
    // The numbers the list shows for the filter.
    QList<int> lista(const FiltroListaChamados& f, const OpcoesLista& o = {})
    {
        zv::db::Consulta q(db());
        montaLista(q, f, o);
        q.executa();
        QList<int> r;
        while (q.proxima())
            r << q.valor(QStringLiteral("Número")).toInt();
        return r;
    }
};

// A call opened, changed with two materials and settled: status "F", two items, one event each;
// a second call of the technician at the same date and time is refused with the clash message.
TEST_F(ChamadoTecModelo, NovoAlteraEBaixaComEventosEConflito)
{
    ModeloChamado m(variantePadrao());
    ASSERT_TRUE(m.iniciaNovo());
    TLinhaChamado c = chamado(10, 20, QDate(2026, 5, 4), QStringLiteral("14:00:00"));
    mensagens().responde({false});
    Resultado r = m.salva(c, QStringLiteral("Carlos Técnico"), db());
    ASSERT_TRUE(r.gravado());
    EXPECT_EQ(r.cdChamado, 1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!  Deseja imprimir este chamado?"));
    EXPECT_EQ(m.estado(), EstadoChamado::Padrao);

    // The same technician, date and time: refused, the register stays in the insert state.
    ASSERT_TRUE(m.iniciaNovo());
    const Resultado conflito = m.salva(chamado(11, 20, QDate(2026, 5, 4), QStringLiteral("14:00:00")),
                                       QStringLiteral("Carlos Técnico"), db());
    EXPECT_EQ(conflito.desfecho, Resultado::Parado);
    EXPECT_EQ(m.estado(), EstadoChamado::Novo);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Já existe um chamado para este horário e data... \n\nTécnico:  Carlos Técnico\n"
                                                   "Data:  04/05/2026  Hora:  14:00:00\nCliente:  Padaria Central"));
    m.cancela();

    // The register shows the call before each change and settle: the model keeps that copy.
    const auto mostra = [&] {
        const auto lido = TDAOChamado::carrega(db(), r.cdChamado);
        ASSERT_TRUE(lido);
        m.carregou(*lido, *lido);
    };
    mostra();
    c.cdChamado = r.cdChamado;
    zv::teste::poeProdutos(db(), {501, 502}); // the materials
    c.itens = {item(501, 2, "12,50"), item(502, 1, "3,00")};
    ASSERT_TRUE(m.iniciaAlteracao());
    mensagens().responde({false});
    ASSERT_TRUE(m.salva(c, QStringLiteral("Carlos Técnico"), db()).gravado());

    mostra();
    ASSERT_TRUE(m.iniciaBaixa(QStringLiteral("A")));
    c.solucao = QStringLiteral("Cabeça de impressão limpa");
    c.dtChegada = QDate(2026, 5, 4);
    c.hrChegada = QTime(14, 10);
    c.dtSaida = QDate(2026, 5, 4);
    c.hrSaida = QTime(15, 0);
    ASSERT_TRUE(m.salva(c, QStringLiteral("Carlos Técnico"), db()).gravado());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Baixa Ok!"));
    EXPECT_EQ(um("SELECT dsStatus FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("F"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);
    EXPECT_EQ(eventos(), (QStringList{"Inclusão de Chamado.|1|7|1", "Alteração de Chamado.|1|7|1", "Baixa de Chamado.|1|7|1"}));
}

// New, change, delete and print ask their own modes; the settle asks none (the menu's "V" opened
// the register), and a closed or cancelled call is never settled.
TEST_F(ChamadoTecModelo, CadaModoPedeSeuDireito)
{
    struct Caso {
        const char* modos;
        bool novo, altera, baixa, exclui, imprime;
    } casos[] = {
        {"NAEVI", true, true, true, true, true},
        {"V", false, false, true, false, false},
    };
    for (const Caso& k : casos) {
        direitos(QString::fromLatin1(k.modos));
        ModeloChamado m(variantePadrao());
        mensagens().limpa();
        EXPECT_EQ(m.iniciaNovo(), k.novo) << k.modos;
        EXPECT_EQ(m.iniciaAlteracao(), k.altera) << k.modos;
        m.cancela();
        EXPECT_EQ(m.iniciaBaixa(QStringLiteral("A")), k.baixa) << k.modos;
        EXPECT_EQ(m.estado() == EstadoChamado::Baixa, k.baixa) << k.modos;
        EXPECT_EQ(ModeloChamado::podeExcluir(), k.exclui) << k.modos;
        EXPECT_EQ(ModeloChamado::podeImprimir(), k.imprime) << k.modos;
        EXPECT_EQ(mensagens().contem(QStringLiteral("Acesso Negado!")), !k.novo) << k.modos;
    }
    ModeloChamado m(variantePadrao());
    mensagens().limpa();
    EXPECT_FALSE(m.iniciaBaixa(QStringLiteral("F")));
    EXPECT_FALSE(m.iniciaBaixa(QStringLiteral("C")));
    EXPECT_EQ(mensagens().textos(), (QStringList{"Este chamado já está fechado", "Este chamado já está cancelado"}));
    EXPECT_EQ(m.estado(), EstadoChamado::Padrao);
}

// A save that fails in the database keeps nothing, not even its event, and is logged and told;
// a refused value stops the save before the transaction with its message.
TEST_F(ChamadoTecModelo, FalhaDesfazTudoERecusaAntesDaTransacao)
{
    ModeloChamado m(variantePadrao());
    TLinhaChamado c = chamado(10, 20, QDate(2026, 5, 4), QStringLiteral("9:00:00"));
    c.cdChamado = 77; // removed by another workstation meanwhile
    ASSERT_TRUE(m.iniciaAlteracao());
    EXPECT_EQ(m.salva(c, QString(), db()).desfecho, Resultado::Falhou);
    EXPECT_EQ(mensagens().registros().back().texto, QStringLiteral("Este chamado não pode ser alterado!"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(m.estado(), EstadoChamado::Padrao);
    EXPECT_TRUE(eventos().isEmpty());

    ASSERT_TRUE(m.iniciaNovo());
    c.dsContato = QStringLiteral("Solicitante com mais de vinte letras");
    EXPECT_EQ(m.salva(c, QString(), db()).desfecho, Resultado::Parado);
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("Solicitante"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(m.estado(), EstadoChamado::Novo);
    // A kind the register does not offer is a missing required field.
    c.dsContato = QStringLiteral("Dona Maria");
    c.dsTipo = QStringLiteral("R");
    EXPECT_EQ(m.salva(c, QString(), db()).desfecho, Resultado::Parado);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado").toInt(), 0);
}

// Deleting takes the materials with the call, and only after the user confirms.
TEST_F(ChamadoTecModelo, ExclusaoConfirmadaLevaOsMateriais)
{
    ModeloChamado m(variantePadrao());
    ASSERT_TRUE(m.iniciaNovo());
    mensagens().responde({false});
    zv::teste::poeProdutos(db(), {501}); // the material
    TLinhaChamado c = chamado(10, 20, QDate(2026, 5, 4), QStringLiteral("9:00:00"));
    c.itens = {item(501, 1, "1,00")};
    c.cdChamado = m.salva(c, QString(), db()).cdChamado;

    mensagens().responde({false});
    EXPECT_EQ(m.exclui(c.cdChamado, db()).desfecho, Resultado::Parado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado").toInt(), 1);
    EXPECT_EQ(mensagens().registros().back().padrao, zv::Mensagens::Botao::Nao);

    mensagens().responde({true});
    EXPECT_TRUE(m.exclui(c.cdChamado, db()).gravado());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Chamado excluído com sucesso!"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado").toInt(), 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado").toInt(), 0);
    EXPECT_TRUE(eventos().contains(QStringLiteral("Exclusão de Chamado.|1|7|1")));
}

// The list's filters: "Público" is every classification but "I" (the registry writes "I", "2",
// "3", "4"), warranty calls are kept and found as "G", the number filter starts the number text,
// "Baixados" of the register with e-mail compares the departure date, and typed texts are values.
TEST_F(ChamadoTecModelo, FiltrosDaLista)
{
    struct Linha {
        int numero, cliente, tecnico;
        const char* tipo;
        const char* status;
        QDate data, saida;
    } linhas[] = {
        {12, 10, 20, "C", "A", QDate(2026, 3, 1), {}},
        {120, 11, 20, "P", "F", QDate(2026, 3, 2), QDate(2026, 4, 20)},
        {1234, 12, 21, "G", "A", QDate(2026, 3, 3), {}},
        {312, 13, 21, "C", "C", QDate(2026, 3, 4), {}},
        {400, 14, 20, "C", "A", QDate(2026, 3, 5), {}},
        {401, 10, 20, "C", "A", QDate(2025, 1, 5), {}},
    };
    for (const Linha& l : linhas)
        sql("INSERT INTO Chamado (cdChamado, cdPessoa, cdPessoa_1, dsTipo, dsStatus, dtData, dtSaida, hrmarcada) "
            "VALUES (:n, :c, :t, :k, :s, :d, :x, '8:00:00')",
            {{"n", l.numero}, {"c", l.cliente}, {"t", l.tecnico}, {"k", QString::fromLatin1(l.tipo)},
             {"s", QString::fromLatin1(l.status)}, {"d", l.data},
             {"x", l.saida.isValid() ? QVariant(l.saida) : QVariant(QMetaType(QMetaType::QDate))}});

    auto filtro = [] {
        FiltroListaChamados f;
        f.periodo = {QDate(2026, 3, 1), QDate(2026, 3, 31)};
        f.situacao = SituacaoLista::Todos;
        return f;
    };
    struct Caso {
        const char* nome;
        std::function<void(FiltroListaChamados&)> muda;
        OpcoesLista opcoes;
        QList<int> esperados;
    } casos[] = {
        {"todos do período", [](FiltroListaChamados&) {}, {}, {12, 120, 1234, 312, 400}},
        {"abertos", [](FiltroListaChamados& f) { f.situacao = SituacaoLista::Abertos; }, {}, {12, 1234, 400}},
        {"cancelados", [](FiltroListaChamados& f) { f.situacao = SituacaoLista::Cancelados; }, {}, {312}},
        {"público", [](FiltroListaChamados& f) { f.classe = ClasseCliente::Publico; }, {}, {120, 1234, 312}},
        {"privado", [](FiltroListaChamados& f) { f.classe = ClasseCliente::Privado; }, {}, {12, 400}},
        {"garantia", [](FiltroListaChamados& f) { f.tipo = TipoChamadoFiltro::Garantia; }, {}, {1234}},
        {"preventivo", [](FiltroListaChamados& f) { f.tipo = TipoChamadoFiltro::Preventivo; }, {}, {120}},
        {"número começa com 12",
         [](FiltroListaChamados& f) {
             f.campo = CampoFiltroLista::NumeroChamado;
             f.texto = QStringLiteral("12");
         },
         {}, {12, 120, 1234}},
        {"técnico",
         [](FiltroListaChamados& f) {
             f.campo = CampoFiltroLista::Tecnico;
             f.texto = QStringLiteral("Ana");
         },
         {}, {1234, 312}},
        {"cliente com apóstrofo", [](FiltroListaChamados& f) { f.nmCliente = QStringLiteral("Farmácia D'Á"); }, {}, {400}},
        {"baixados pela data do chamado", [](FiltroListaChamados& f) { f.situacao = SituacaoLista::Baixados; }, {}, {120}},
        {"baixados pela saída fora do período", [](FiltroListaChamados& f) { f.situacao = SituacaoLista::Baixados; },
         {true, true}, {}},
        {"baixados pela saída no período",
         [](FiltroListaChamados& f) {
             f.situacao = SituacaoLista::Baixados;
             f.periodo = {QDate(2026, 4, 1), QDate(2026, 4, 30)};
         },
         {true, true}, {120}},
    };
    for (const Caso& k : casos) {
        FiltroListaChamados f = filtro();
        k.muda(f);
        EXPECT_EQ(lista(f, k.opcoes), k.esperados) << k.nome;
    }
}

// The look-up lists of the data page: technicians need an active person with a job, customers are
// kind "C"; the contract type and the product price come from their registries.
TEST_F(ChamadoTecModelo, ListasDoCadastro)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (22, 'Bruno Inativo', 'U', 'N')");
    sql("INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (22, 'Bruno Inativo', 1)");
    sql("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (501, 'Bobina térmica', 4.5)");
    const auto tec = tecnicos(db());
    ASSERT_EQ(tec.size(), 2);
    EXPECT_EQ(tec[0], (std::pair<QString, int>{QStringLiteral("Ana Técnica"), 21}));
    EXPECT_EQ(clientes(db()).size(), 5);
    EXPECT_EQ(tipoContrato(db(), 10), QStringLiteral("Contrato Ouro"));
    EXPECT_EQ(tipoContrato(db(), 99), QString());
    EXPECT_EQ(precoProduto(db(), 501), zv::Currency::deTexto(QStringLiteral("4,50")));
    EXPECT_EQ(legendaTipo(QStringLiteral("G")), QStringLiteral("Garantia"));
    EXPECT_EQ(letraTipo(QStringLiteral("Garantia")), QStringLiteral("G"));
}

} // namespace
