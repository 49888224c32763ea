/*
 * Builds and runs the SQL of the cheque registry and turns its rows into plain values for the
 * screen. montaListaCheques joins the fixed SELECT with conditions and an order picked from two
 * tables, Campos for the filter fields and expressoes() for the clicked titles, and binds the
 * values. The aliases of SelectLista tie the parts together: the sortable columns, the visible
 * columns and chequeDaLista all look columns up by those names. The remaining functions are
 * separate reads on the connection passed in, for the exchange page and the data page, and keep no
 * state between calls.
 */
#include "cash/cheques/ListaCheques.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QHash>

namespace zv::caixa::cheques {

namespace {

// Visible columns first, in the grid's order; the aliases are quoted so both engines answer them
// as written.
const QString SelectLista = QStringLiteral(
    "SELECT B.nmBanco AS \"Banco\", P.nmPessoa AS \"Correntista\", C.vlCheque AS \"Valor\", C.dtBomPara AS \"dtBomPara\", "
    "C.dsCheque AS \"Cheque\", C.dtCompensacao AS \"DT_Compensacao\", C.dtCadastro AS \"Cadastro\", "
    "C.dsAgencia AS \"Agencia\", C.nrConta AS \"Conta\", C.dtDeposito AS \"Deposito\", "
    "P.cdPessoa AS \"Código\", C.cdBanco AS \"N_Banco\", C.cdTroca AS \"BancoTroca\", C.nrCodigo AS \"nrCodigo\", "
    "C.dsStatus AS \"dsStatus\", C.dsDeb_Cred AS \"dsDeb_Cred\", C.dsComp AS \"dsComp\", C.dsMemo AS \"dsMemo\", "
    "C.dsSitCheque AS \"Sit_Devolucao\", C.vlPgto AS \"vlPgto\", C.dtDevolucao AS \"Devoluccao\", C.dtPgto AS \"Pgto\", "
    "C.dsCobranca AS \"Cobranca\", C.CpfCnpj AS \"CpfCnpj\", C.cdAline AS \"Cod_Aline\", C.dsAline AS \"Aline\", "
    "C.dtProrrogado AS \"dtProrrogado\", C.dsCorrentista AS \"dsCorrentista\", C.dsVendedor AS \"dsVendedor\", "
    "C.dsTel AS \"dstel\", C.dsNota AS \"dsNota\", C.dsUsuario AS \"dsUSuario\", C.dtAlteracao AS \"dtAlteracao\" "
    "FROM Cheque C INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa INNER JOIN Banco B ON B.cdBanco = C.cdBanco");

// The list column a title click names and the expression it orders by (a name by its key).
const QHash<QString, QString>& expressoes()
{
    // The keys must match the aliases of SelectLista letter for letter, "Devoluccao" and
    // "dsUSuario" included. An alias without an entry cannot be sorted by, which is the case of
    // dsDeb_Cred and dsMemo. The values are pasted into the ORDER BY, so they must stay fixed text
    // of the program.
    static const QHash<QString, QString> e{
        {QStringLiteral("Banco"), QStringLiteral("zv_ordem(B.nmBanco)")},
        {QStringLiteral("Correntista"), QStringLiteral("zv_ordem(P.nmPessoa)")},
        {QStringLiteral("Valor"), QStringLiteral("C.vlCheque")},
        {QStringLiteral("dtBomPara"), QStringLiteral("C.dtBomPara")},
        {QStringLiteral("Cheque"), QStringLiteral("C.dsCheque")},
        {QStringLiteral("DT_Compensacao"), QStringLiteral("C.dtCompensacao")},
        {QStringLiteral("Cadastro"), QStringLiteral("C.dtCadastro")},
        {QStringLiteral("Agencia"), QStringLiteral("C.dsAgencia")},
        {QStringLiteral("Conta"), QStringLiteral("C.nrConta")},
        {QStringLiteral("Deposito"), QStringLiteral("C.dtDeposito")},
        {QStringLiteral("Código"), QStringLiteral("P.cdPessoa")},
        {QStringLiteral("N_Banco"), QStringLiteral("C.cdBanco")},
        {QStringLiteral("BancoTroca"), QStringLiteral("C.cdTroca")},
        {QStringLiteral("nrCodigo"), QStringLiteral("C.nrCodigo")},
        {QStringLiteral("dsStatus"), QStringLiteral("C.dsStatus")},
        {QStringLiteral("dsComp"), QStringLiteral("C.dsComp")},
        {QStringLiteral("Sit_Devolucao"), QStringLiteral("C.dsSitCheque")},
        {QStringLiteral("vlPgto"), QStringLiteral("C.vlPgto")},
        {QStringLiteral("Devoluccao"), QStringLiteral("C.dtDevolucao")},
        {QStringLiteral("Pgto"), QStringLiteral("C.dtPgto")},
        {QStringLiteral("Cobranca"), QStringLiteral("C.dsCobranca")},
        {QStringLiteral("CpfCnpj"), QStringLiteral("C.CpfCnpj")},
        {QStringLiteral("Cod_Aline"), QStringLiteral("C.cdAline")},
        {QStringLiteral("Aline"), QStringLiteral("C.dsAline")},
        {QStringLiteral("dtProrrogado"), QStringLiteral("C.dtProrrogado")},
        {QStringLiteral("dsCorrentista"), QStringLiteral("zv_ordem(C.dsCorrentista)")},
        {QStringLiteral("dsVendedor"), QStringLiteral("C.dsVendedor")},
        {QStringLiteral("dstel"), QStringLiteral("C.dsTel")},
        {QStringLiteral("dsNota"), QStringLiteral("C.dsNota")},
        {QStringLiteral("dsUSuario"), QStringLiteral("C.dsUsuario")},
        {QStringLiteral("dtAlteracao"), QStringLiteral("C.dtAlteracao")}};
    return e;
}

// What montaListaCheques needs to know about a filter field. The rows of Campos are found by
// position, so they must follow CampoFiltroCheque: FiltroNomeBanco is 3 and takes the fourth row,
// B.nmBanco.
struct Campo {
    const char* condicao;  // fixed text of the program; values bound
    // Used when no sortable title was clicked; C.nrCodigo is appended to it later.
    const char* ordem;
    bool prefixo;          // the filter text is a prefix of the expression (case and accents ignored)
    // True keeps the row's own order even after a title click; it is so for FiltroCpfCnpj and
    // FiltroValor.
    bool ordemFixa;
};

// One row per filter field: the column of its condition and its default order.
const Campo Campos[] = {
    {"C.dtBomPara", "zv_ordem(P.nmPessoa), P.cdPessoa, C.dtBomPara", false, false},
    {"P.nmPessoa", "zv_ordem(P.nmPessoa), P.cdPessoa, C.dtCompensacao", true, false},
    {"CAST(P.cdPessoa AS VARCHAR(40))", "P.cdPessoa, C.dtBomPara", true, false},
    {"B.nmBanco", "zv_ordem(B.nmBanco), B.cdBanco, C.dtBomPara", true, false},
    {"C.dtCadastro", "C.dtCadastro, zv_ordem(P.nmPessoa)", false, false},
    {"C.dtBomPara", "C.dtBomPara, zv_ordem(P.nmPessoa)", false, false},
    {"C.dtDeposito", "C.dtDeposito, zv_ordem(P.nmPessoa)", false, false},
    {"C.dtCompensacao", "C.dtCompensacao, zv_ordem(P.nmPessoa)", false, false},
    {"C.dtDevolucao", "C.dtDevolucao, zv_ordem(P.nmPessoa)", false, false},
    {"C.dtPgto", "C.dtPgto, zv_ordem(P.nmPessoa)", false, false},
    {"C.dtProrrogado", "C.dtProrrogado, zv_ordem(P.nmPessoa)", false, false},
    {"C.CpfCnpj", "C.dsCheque, C.dtBomPara", true, true},
    {"C.dsCheque", "C.dsCheque, C.dtCompensacao", true, false},
    {"C.nrConta", "C.dsCheque, C.dtCompensacao", true, false},
    {"C.dsCorrentista", "zv_ordem(C.dsCorrentista), C.dtCompensacao", true, false},
    {"C.dtBomPara", "zv_ordem(C.dsCorrentista), C.dtCompensacao", false, true},
};

} // namespace

const QStringList& itensFiltroCheque()
{
    // The position of a text is its CampoFiltroCheque value: "Nome do Banco" is item 3,
    // FiltroNomeBanco. Moving a text means moving the enum value and the row of Campos as well.
    static const QStringList itens{
        QStringLiteral("Todos"), QStringLiteral("Correntista / Portador"), QStringLiteral("Código"),
        QStringLiteral("Nome do Banco"), QStringLiteral("Data do Cadastro"), QStringLiteral("Data para Depósito"),
        QStringLiteral("Data do Depósito"), QStringLiteral("Data Compensação"), QStringLiteral("Data de Devolução"),
        QStringLiteral("Data de Pagamento"), QStringLiteral("Data Prorrogado/Troca"), QStringLiteral("CNPJ/CPF Titular"),
        QStringLiteral("Nº do Cheque"), QStringLiteral("Nº da Conta"), QStringLiteral("Titular do Cheque"),
        QStringLiteral("Valor do Cheque")};
    return itens;
}

// Relies on the date fields standing together in the enum, from 4 to 10. A new date field has to
// go inside that run, or its period would be applied to C.dtBomPara.
bool filtroPorData(int campo) { return campo >= FiltroDataCadastro && campo <= FiltroDataProrrogado; }

const QStringList& itensSituacaoLista()
{
    // Same order as SituacaoLista; the print also takes its situation text from here by index.
    static const QStringList itens{QStringLiteral("Todos"),     QStringLiteral("A Compensar"),
                                   QStringLiteral("Compensados"), QStringLiteral("Devolvidos"),
                                   QStringLiteral("Cancelados"), QStringLiteral("Trocados no Banco")};
    return itens;
}

const QStringList& itensSitDevolvidoLista()
{
    static const QStringList itens{QStringLiteral("Devolvido não pago"), QStringLiteral("Devolvido pago"),
                                   QStringLiteral("Todos")};
    return itens;
}

const QStringList& colunasVisiveisCheque()
{
    // Aliases of SelectLista in the order of its first ten columns; titulosColunasCheque pairs
    // with this list by position.
    static const QStringList c{QStringLiteral("Banco"),   QStringLiteral("Correntista"),    QStringLiteral("Valor"),
                               QStringLiteral("dtBomPara"), QStringLiteral("Cheque"),       QStringLiteral("DT_Compensacao"),
                               QStringLiteral("Cadastro"), QStringLiteral("Agencia"),       QStringLiteral("Conta"),
                               QStringLiteral("Deposito")};
    return c;
}

const QStringList& titulosColunasCheque()
{
    // One title for each entry of colunasVisiveisCheque, at the same index: "dtBomPara" is entry 3
    // and is shown as "Dia". Adding or moving a column means changing both lists.
    static const QStringList t{QStringLiteral("Banco"),         QStringLiteral("Correntista"), QStringLiteral("Valor"),
                               QStringLiteral("Dia"),           QStringLiteral("N° Cheque"),   QStringLiteral("Compensação"),
                               QStringLiteral("Data Cadastro"), QStringLiteral("Agência"),     QStringLiteral("Conta"),
                               QStringLiteral("Data Deposito")};
    return t;
}

// An empty or unknown name is not a key of the map and gives false, which sends montaListaCheques
// to the default order. The test on dsMemo holds even if someone adds that column to the map.
bool colunaOrdenavel(const QString& coluna) { return coluna != QLatin1String("dsMemo") && expressoes().contains(coluna); }

// Grows the SQL text and the map of its values side by side, then prepares the query and binds the
// map. A condition with a parameter must add its value in the same branch, so that text and values
// agree. The query is not executed here; that is left to the caller.
void montaListaCheques(zv::db::Consulta& consulta, const FiltroListaCheques& f)
{
    QString sql = SelectLista + QStringLiteral(" WHERE C.dsDeb_Cred = :debcred");
    // "D" and "C" tell issued from received cheques in this column; in dsStatus the same letters
    // stand for returned and cancelled.
    QVariantMap valores{{QStringLiteral("debcred"), f.emitidos ? QStringLiteral("D") : QStringLiteral("C")}};
    static const char* const letras[] = {nullptr, "A", "P", "D", "C", "T"};
    if (f.situacao > SitTodos && f.situacao <= SitTrocados) {
        sql += QStringLiteral(" AND C.dsStatus = :status");
        valores.insert(QStringLiteral("status"), QString::fromLatin1(letras[f.situacao]));
        if (f.situacao == SitDevolvidos) {
            // DevTodos adds no condition, so paid and unpaid returned cheques are both listed.
            if (f.sitDevolvido == DevNaoPago || f.sitDevolvido == DevPago) {
                sql += QStringLiteral(" AND C.dsSitCheque = :sitdev");
                valores.insert(QStringLiteral("sitdev"), f.sitDevolvido == DevNaoPago ? QStringLiteral("N") : QStringLiteral("P"));
            }
            if (f.cobranca)
                sql += QStringLiteral(" AND C.dsCobranca = 'S'");
        } else if (f.situacao == SitTrocados && f.bancoTroca) {
            // Without a bank chosen this branch is skipped and the exchanged cheques of all banks
            // are listed.
            sql += QStringLiteral(" AND C.cdTroca = :troca");
            valores.insert(QStringLiteral("troca"), *f.bancoTroca);
        }
    }
    const int campo = (f.campo >= FiltroTodos && f.campo <= FiltroValor) ? f.campo : FiltroTodos;
    const Campo& c = Campos[campo];
    const QString texto = f.texto.trimmed();
    // The period of the field: its own date, or the date for deposit for the text fields.
    sql += QStringLiteral(" AND %1 >= :de AND %1 <= :ate")
               .arg(filtroPorData(campo) ? QString::fromLatin1(c.condicao) : QStringLiteral("C.dtBomPara"));
    // Both ends belong to the period, and it applies whichever field is chosen. The column appears
    // twice as %1 and one arg() fills both places. A cheque with NULL in that column never meets
    // the comparison: filtering by C.dtDeposito leaves out cheques that have no deposit date.
    valores.insert(QStringLiteral("de"), f.de);
    valores.insert(QStringLiteral("ate"), f.ate);
    if (c.prefixo && !texto.isEmpty()) {
        // The condition, the parameter name and the value to bind all come from the helper's
        // result, so they have to be used together. The text itself is bound and never becomes
        // part of the SQL.
        const auto filtro = zv::db::filtroTexto(QString::fromLatin1(c.condicao), QStringLiteral("texto"), texto,
                                                zv::db::Busca::ComecaCom);
        sql += QStringLiteral(" AND ") + filtro.sql;
        valores.insert(filtro.parametro, filtro.valor);
    } else if (campo == FiltroValor) {
        // An amount read as every amount box reads it ("1.250" is 1.250,00), an empty text as 0;
        // a text that is not an amount lists nothing (the print refuses it naming the field).
        std::optional<zv::Currency> valor;
        // A refused amount only leaves valor empty here; the error does not reach the caller while
        // the list is being built.
        try {
            valor = zv::moedaDigitada(texto, QStringLiteral("Valor do Cheque"));
        } catch (const zv::Erro&) {
        }
        if (valor) {
            sql += QStringLiteral(" AND C.vlCheque = :valor");
            valores.insert(QStringLiteral("valor"), valor->paraVariant());
        } else {
            // A condition that is never true gives an empty list while the statement stays valid
            // and its other parameters are still bound.
            sql += QStringLiteral(" AND 1 = 0");
        }
    }
    QString ordem = QString::fromLatin1(c.ordem);
    // The clicked column replaces the whole default order. With FiltroNomeBanco and "Valor"
    // clicked, the text becomes ORDER BY C.vlCheque, C.nrCodigo; with no click it starts with
    // zv_ordem(B.nmBanco).
    if (!c.ordemFixa && colunaOrdenavel(f.ordem))
        ordem = expressoes().value(f.ordem);
    // The cheque code comes last so that cheques equal in the chosen order are still ranked among
    // themselves.
    sql += QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", C.nrCodigo");
    consulta.prepara(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        consulta.param(it.key(), it.value());
}

// The order of the tests decides the colour. With today as the 10th, a cleared cheque for the 10th
// is blue, a cleared one for the 9th is green and an open one for the 9th is red. Without a valid
// date only the cleared test can give a colour.
CorCheque corCheque(const QDate& bomPara, const QString& status, const QDate& hoje)
{
    if (bomPara.isValid() && bomPara == hoje)
        return CorCheque::Azul;
    if (status == QLatin1String("P"))
        return CorCheque::Verde;
    if (bomPara.isValid() && bomPara < hoje)
        return CorCheque::Vermelho;
    return CorCheque::Normal;
}

zv::vendas::TDadosChequeCadastro chequeDaLista(const QSqlRecord& r)
{
    // The names go through fromUtf8 because "Código" is not plain ASCII. QSqlRecord gives an
    // invalid value for a name it does not have, so renaming an alias in SelectLista would quietly
    // leave the text fields below empty.
    const auto v = [&r](const char* c) { return r.value(QString::fromUtf8(c)); };
    const auto txt = [&v](const char* c) { return v(c).isNull() ? QString() : v(c).toString(); };
    const auto dia = [&v](const char* c) { return zv::db::momentoDe(v(c)).date(); };
    // Keeps NULL apart from 0, which toInt() alone would merge: a cheque without an exchange bank
    // gets no value rather than bank 0.
    const auto inteiro = [&v](const char* c) { return v(c).isNull() ? std::optional<int>() : std::optional<int>(v(c).toInt()); };
    zv::vendas::TDadosChequeCadastro c;
    c.nrCodigo = v("nrCodigo").toLongLong();
    c.cdPessoa = v("Código").toInt();
    c.cdBanco = v("N_Banco").toInt();
    c.dsAgencia = txt("Agencia");
    c.nrConta = txt("Conta");
    c.dsCheque = txt("Cheque");
    c.dsComp = txt("dsComp");
    c.vlCheque = zv::Currency::deVariant(v("Valor"));
    c.dsStatus = txt("dsStatus");
    c.dsDebCred = txt("dsDeb_Cred");
    c.dtCadastro = dia("Cadastro");
    c.dtBomPara = dia("dtBomPara");
    c.dtDeposito = dia("Deposito");
    c.dtCompensacao = dia("DT_Compensacao");
    c.dtProrrogado = dia("dtProrrogado");
    c.cdTroca = inteiro("BancoTroca");
    c.dsSitCheque = txt("Sit_Devolucao");
    c.dtDevolucao = dia("Devoluccao");
    c.dtPgto = dia("Pgto");
    // NULL becomes 0 here, so an unpaid cheque and a payment of zero look alike in this member.
    c.vlPgto = v("vlPgto").toDouble();
    // Only "S" counts as true; NULL or another letter is false.
    c.cobranca = txt("Cobranca") == QLatin1String("S");
    c.cdAline = inteiro("Cod_Aline");
    c.dsAline = txt("Aline");
    c.cpfCnpj = txt("CpfCnpj");
    c.dsCorrentista = txt("dsCorrentista");
    c.dsVendedor = txt("dsVendedor");
    c.dsTel = txt("dstel");
    c.dsNota = txt("dsNota");
    c.dsMemo = txt("dsMemo");
    return c;
}

QList<ChequeTroca> leChequesTroca(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool porCadastro)
{
    // The column name is pasted into the SQL, which is possible because it is one of these two
    // constants; the dates are bound.
    const QString coluna = porCadastro ? QStringLiteral("C.dtCadastro") : QStringLiteral("C.dtBomPara");
    // NULLS FIRST puts cheques without a clearing date at the top, whatever the database's default
    // is.
    zv::db::Consulta q(db, QStringLiteral("SELECT C.nrCodigo, P.nmPessoa, C.dtBomPara, C.vlCheque FROM Cheque C "
                                          "INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                                          "WHERE C.dsStatus = 'A' AND C.dsDeb_Cred = 'C' AND %1 >= :de AND %1 <= :ate "
                                          "ORDER BY C.dtCompensacao NULLS FIRST, C.nrCodigo")
                               .arg(coluna));
    q.executa({{"de", de}, {"ate", ate}});
    QList<ChequeTroca> lista;
    // The values fill ChequeTroca by position, so the SELECT list must keep the order of its
    // members.
    while (q.proxima())
        lista.append({q.valor(0).toLongLong(), q.valor(1).toString(), zv::db::momentoDe(q.valor(2)).date(),
                      zv::Currency::deVariant(q.valor(3))});
    return lista;
}

QString textoItemTroca(const ChequeTroca& c)
{
    // The first arg() pads the code: 12 gives "000012" and 1234567 stays whole. The other three
    // texts go in through a single call, which replaces them in one pass, so a "%3" inside a name
    // is left as it is.
    return QStringLiteral("%1 - %2 - %3 - %4")
        .arg(c.codigo, 6, 10, QLatin1Char('0'))
        .arg(c.correntista, c.bomPara.toString(QStringLiteral("dd/MM/yyyy")), c.valor.formata(2, false)); // "0.00": the decimal comma
}

QList<Par> pessoas(const QSqlDatabase& db)
{
    // People without a name are left out; those with the same name are all kept, ordered by code.
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE nmPessoa IS NOT NULL "
                                          "ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QList<Par> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

QList<Par> vendedores(const QSqlDatabase& db)
{
    // The inner joins serve as conditions: a person needs a Funcionario row whose Cargo exists,
    // though neither table supplies a column.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P "
                                          "INNER JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                                          "INNER JOIN Cargo G ON G.cdCargo = F.cdCargo "
                                          "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<Par> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

QList<Par> bancos(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmBanco, cdBanco FROM Banco ORDER BY zv_ordem(nmBanco), cdBanco"));
    q.executa();
    QList<Par> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

// A bank without accounts gives an empty list, not an error.
QStringList contasDoBanco(const QSqlDatabase& db, int cdBanco)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta FROM Conta WHERE cdBanco = :banco ORDER BY nrConta"));
    q.executa({{"banco", cdBanco}});
    QStringList r;
    while (q.proxima())
        r.append(q.valor(0).toString());
    return r;
}

// Has three outcomes: no value when the account does not exist, an empty text when it exists with
// a NULL agency, and otherwise the agency. Test the optional to learn whether the account exists,
// not the text.
std::optional<QString> agenciaDaConta(const QSqlDatabase& db, int cdBanco, const QString& nrConta)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrAgencia FROM Conta WHERE cdBanco = :banco AND nrConta = :conta"));
    // Only the argument is trimmed; the stored number is compared as it is.
    q.executa({{"banco", cdBanco}, {"conta", nrConta.trimmed()}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).isNull() ? QString() : q.valor(0).toString();
}

QString descricaoAlinea(const QSqlDatabase& db, int cdAlinea)
{
    // A code whose dsAlinea is NULL also comes back as an empty text.
    return zv::db::escalar(db, QStringLiteral("SELECT dsAlinea FROM Alinea WHERE cdAlinea = :codigo"), {{"codigo", cdAlinea}})
        .toString();
}

std::optional<Par> pessoaPorDocumento(const QSqlDatabase& db, const QString& digitos)
{
    // The length alone picks the table: 11 characters search P_Fisica, and any other length
    // searches P_Juridica. The caller must pass bare digits, because a CPF typed as 000.000.000-00
    // has 14 characters and would be looked up as a CNPJ.
    const bool cpf = digitos.size() == 11;
    zv::db::Consulta q(db, cpf ? QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM P_Fisica F INNER JOIN Pessoa P "
                                                "ON P.cdPessoa = F.cdPessoa WHERE F.dsCpf = :doc ORDER BY P.cdPessoa LIMIT 1")
                               : QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM P_Juridica J INNER JOIN Pessoa P "
                                                "ON P.cdPessoa = J.cdPessoa WHERE J.CGC = :doc ORDER BY P.cdPessoa LIMIT 1"));
    // If several people share the document, ORDER BY with LIMIT 1 returns the one with the lowest
    // code.
    q.executa({{"doc", digitos}});
    if (!q.proxima())
        return std::nullopt;
    return Par{q.valor(0).toString(), q.valor(1).toInt()};
}

QString documentoDaPessoa(const QSqlDatabase& db, int cdPessoa)
{
    // The CPF has precedence; P_Juridica is read only when it is missing or blank, so a person
    // with both gets the CPF.
    const QVariant cpf = zv::db::escalar(db, QStringLiteral("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = :p"), {{"p", cdPessoa}});
    if (!cpf.toString().trimmed().isEmpty())
        return cpf.toString().trimmed();
    return zv::db::escalar(db, QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = :p"), {{"p", cdPessoa}}).toString().trimmed();
}

} // namespace zv::caixa::cheques
