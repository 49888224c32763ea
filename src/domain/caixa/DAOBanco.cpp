#include "domain/caixa/DAOBanco.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;

namespace {

// The bank number of a call as the stored integer; false when it is not a number.
bool codigoBanco(const QString& numeroBanco, int& codigo)
{
    bool ok = false;
    codigo = numeroBanco.trimmed().toInt(&ok);
    return ok;
}

const QString filtroConta = QStringLiteral(" WHERE cdBanco = :BANCO AND ContaCorrente = :CONTA");

bool flagNumerica(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

QString semUltimo(const QString& s) { return s.left(qMax(0, s.size() - 1)); }

} // namespace

QString TDAOBanco::digitoModulo11(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    if (d > 9)
        return digitos.size() == 43 ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(d);
}

void TDAOBanco::separaAgenciaConta(TBanco& b, const QString& cdAgencia, const QString& contaCorrente)
{
    const QString ag = cdAgencia.trimmed();
    const QString numero = b.numeroBanco();
    // Default: the agency trimmed with its last character as digit, the account whole.
    b.setagencia(ag);
    b.setdigitoAgencia(ag.right(1));
    b.setconta(contaCorrente);
    b.setdigitoConta(contaCorrente.right(1));
    if (numero == QLatin1String("237")) {
        b.setagencia(semUltimo(cdAgencia));
        b.setdigitoAgencia(cdAgencia.right(1));
        b.setconta(semUltimo(contaCorrente));
    } else if (numero == QLatin1String("004") || numero == QLatin1String("047")) {
        b.setconta(semUltimo(contaCorrente));
    } else if (numero == QLatin1String("104")) {
        b.setdigitoAgencia(digitoModulo11(ag));
    } else if (numero == QLatin1String("001")) {
        b.setagencia(semUltimo(ag));
        b.setdigitoAgencia(cdAgencia.right(1));
        b.setconta(semUltimo(contaCorrente.trimmed()));
    } else if (numero == QLatin1String("748")) {
        b.setdigitoAgencia(ag.right(2));
    }
}

TBanco TDAOBanco::getBanco(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    TBanco b;
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return b;
    Consulta q(db, QStringLiteral("SELECT cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, "
                                  "AgenciaCedente, Especie, cdAgencia, cdMoeda, cdCodigoBanco, sequencialRemessa, tpBoleto, "
                                  "dsLayoutRemessa, vlJuros, vlMulta, CPFCNPJCedente, dsModalidade, caminhoRemessaBanco, "
                                  "semRegistro, emiteProtesto, tipoNomeClienteBoleto, GeraRemessa, diasBaixa, Edi7, "
                                  "dsTipoCedente, nrLayoutBoleto, dsTipoCobranca, dsContaRemessa, dsDigitoAgencia FROM Banco")
                       + filtroConta);
    q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    if (!q.proxima())
        return b;
    const auto txt = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toString(); };
    const auto num = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toInt(); };
    b.setnumeroBanco(QStringLiteral("%1").arg(num("cdBanco"), 3, 10, QLatin1Char('0')));
    b.setnomeBanco(txt("nmBanco"));
    b.setnossoNumero(GetNossoNumero(db, numeroBanco, contaCorrente));
    b.setespecie(txt("Especie"));
    b.setcarteira(txt("Carteira"));
    b.setaceite(txt("Aceite"));
    b.setmoeda(txt("cdMoeda"));
    b.setagencia_codigoCedente(txt("AgenciaCedente"));
    b.setcadastroBanco(txt("cdCodigoBanco"));
    b.setsequencialRemessa(QStringLiteral("%1").arg(num("sequencialRemessa"), 7, 10, QLatin1Char('0')));
    b.setlayoutRemessa(txt("dsLayoutRemessa"));
    b.setlayoutBoleto(num("nrLayoutBoleto"));
    b.setnomeCedente(txt("nmCliente"));
    b.setlocalPgto(txt("LocalPgt"));
    b.setinstrucoes(txt("Instrucoes"));
    b.setjurosDia(zv::Currency::paraQuatroCasas(q.valor(QStringLiteral("vlJuros")).toDouble()));
    b.setmultaAtraso(zv::Currency::paraQuatroCasas(q.valor(QStringLiteral("vlMulta")).toDouble()));
    b.settipoBoleto(txt("tpBoleto"));
    b.setcpfCnpjCedente(txt("CPFCNPJCedente"));
    b.setmodaliddade(txt("dsModalidade"));
    b.setcaminhoRemessaBanco(txt("caminhoRemessaBanco"));
    b.setsemRegistro(flagNumerica(q.valor(QStringLiteral("semRegistro"))));
    b.setemiteProtesto(flagNumerica(q.valor(QStringLiteral("emiteProtesto"))));
    b.settipoNomeClienteBoleto(num("tipoNomeClienteBoleto"));
    b.setGeraRemessa(flagNumerica(q.valor(QStringLiteral("GeraRemessa"))));
    b.setdiasBaixa(num("diasBaixa"));
    b.setedi7(txt("Edi7"));
    b.setdsTipoCedente(txt("dsTipoCedente"));
    b.settipoCobranca(txt("dsTipoCobranca").trimmed());
    b.setcontaRemessa(txt("dsContaRemessa").trimmed());
    b.setdigitoAgenciaBanco(txt("dsDigitoAgencia").trimmed());
    separaAgenciaConta(b, txt("cdAgencia"), txt("ContaCorrente"));
    return b;
}

QList<TBanco> TDAOBanco::getBancos(const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT DISTINCT cdBanco, nmBanco, ContaCorrente FROM Banco "
                                  "WHERE COALESCE(ContaCorrente, '') <> '' AND COALESCE(cdAgencia, '') <> '' "
                                  "ORDER BY nmBanco, cdBanco, ContaCorrente"));
    q.executa();
    QList<std::pair<int, QString>> contas;
    while (q.proxima())
        contas.append({q.valor(0).toInt(), q.valor(2).toString()});
    QList<TBanco> lista;
    for (const auto& [codigo, conta] : contas)
        lista.append(getBanco(db, QString::number(codigo), conta));
    return lista;
}

QString TDAOBanco::getNomeBanco(const QSqlDatabase& db, int codigo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT nmBanco FROM Banco WHERE cdBanco = :codigo ORDER BY COALESCE(ContaCorrente, '') LIMIT 1"),
                           {{"codigo", codigo}})
        .toString();
}

bool TDAOBanco::SemNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return false;
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Banco") + filtroConta + QStringLiteral(" AND NossoNumero IS NULL"),
                           {{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}})
               .toInt()
           > 0;
}

QString TDAOBanco::GetNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return {};
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT COALESCE(NossoNumero, 0) FROM Banco") + filtroConta,
                                       {{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

qint64 TDAOBanco::AtualizaNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    codigoBanco(numeroBanco, codigo);
    zv::db::Transacao t(db);
    // One statement reads and advances: the row stays locked until the caller's transaction ends.
    Consulta q(db, QStringLiteral("UPDATE Banco SET NossoNumero = COALESCE(NossoNumero, 0) + 1") + filtroConta
                       + QStringLiteral(" RETURNING NossoNumero"));
    q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("Conta corrente não cadastrada para o banco %1: %2").arg(numeroBanco, contaCorrente));
    const qint64 novo = q.valor(0).toLongLong();
    // The statement ends before the commit (SQLite refuses to commit while one is running).
    q.query().finish();
    t.confirma();
    return novo;
}

int TDAOBanco::GetSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return 0;
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(sequencialRemessa, 0) FROM Banco") + filtroConta,
                           {{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}})
        .toInt();
}

int TDAOBanco::AtualizaSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int linhas = 0;
    try {
        int codigo = 0;
        codigoBanco(numeroBanco, codigo);
        zv::db::Transacao t(db);
        Consulta q(db, QStringLiteral("UPDATE Banco SET sequencialRemessa = COALESCE(sequencialRemessa, 0) + 1") + filtroConta
                           + QStringLiteral(" RETURNING sequencialRemessa"));
        q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
        if (!q.proxima())
            throw zv::Erro(QStringLiteral("Nenhuma linha foi afetada!"));
        linhas = 1;
        const int novo = q.valor(0).toInt();
        q.query().finish();
        t.confirma();
        return novo;
    } catch (const std::exception& e) {
        const QString crlf = QStringLiteral("\r\n");
        const QString msg = QStringLiteral("Erro ao atualizar o sequencial da remessa!") + crlf + QStringLiteral("Linhas afetadas: ")
                            + QString::number(linhas) + crlf + QStringLiteral("Agencia: ") + numeroBanco + crlf
                            + QStringLiteral("Conta corrente: ") + contaCorrente + crlf + crlf + QStringLiteral("Erro: ")
                            + zv::mensagemDe(e);
        throw zv::Erro(msg, zv::detalheDe(e));
    }
}

bool TDAOBanco::bancoCadastrado(const QSqlDatabase& db, int codigo) { return contasDoBanco(db, codigo) > 0; }

int TDAOBanco::contasDoBanco(const QSqlDatabase& db, int codigo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Banco WHERE cdBanco = :codigo"), {{"codigo", codigo}}).toInt();
}

namespace {

QVariant textoBanco(const QString& s, int largura)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(largura > 0 ? s.left(largura) : s);
}

void gravaBanco(const QSqlDatabase& db, const QString& sql, const TDAOBanco::DadosBanco& d, const QString& contaOriginal)
{
    Consulta q(db, sql);
    q.params({{"CDBANCO", d.cdBanco},
              {"NMBANCO", textoBanco(d.nmBanco.trimmed(), 35)},
              {"LOCALPGT", textoBanco(d.LocalPgt, 100)},
              {"ACEITE", textoBanco(d.Aceite, 1)},
              {"CARTEIRA", textoBanco(d.Carteira, 10)},
              {"NMCLIENTE", textoBanco(d.nmCliente, 50)},
              {"INSTRUCOES", textoBanco(d.Instrucoes.trimmed(), 0)},
              {"CONTACORRENTE", textoBanco(d.ContaCorrente.trimmed(), 15)},
              {"AGENCIACEDENTE", textoBanco(d.AgenciaCedente, 16)},
              {"ESPECIE", textoBanco(d.Especie, 10)},
              {"CDAGENCIA", textoBanco(d.cdAgencia, 6)},
              {"CDMOEDA", textoBanco(d.cdMoeda, 1)},
              {"NOSSONUMERO", d.NossoNumero},
              {"CDCODIGOBANCO", textoBanco(d.cdCodigoBanco, 20)},
              {"SEQREMESSA", d.sequencialRemessa},
              {"TPBOLETO", textoBanco(d.tpBoleto, 1)},
              {"LAYOUTREMESSA", textoBanco(d.dsLayoutRemessa, 15)},
              {"VLJUROS", d.vlJuros},
              {"VLMULTA", d.vlMulta},
              {"CPFCNPJ", textoBanco(d.CPFCNPJCedente, 14)},
              {"MODALIDADE", textoBanco(d.dsModalidade, 3)},
              {"CAMINHO", textoBanco(d.caminhoRemessaBanco, 100)},
              {"ATIVO", d.ativo ? 1 : 0},
              {"SEMREGISTRO", d.semRegistro ? 1 : 0},
              {"PROTESTO", d.emiteProtesto ? 1 : 0},
              {"TIPONOME", d.tipoNomeClienteBoleto},
              {"GERAREMESSA", d.GeraRemessa ? 1 : 0},
              {"DIASBAIXA", d.diasBaixa},
              {"EDI7", textoBanco(d.Edi7, 7)},
              {"TIPOCEDENTE", textoBanco(d.dsTipoCedente, 1)},
              {"LAYOUTBOLETO", d.nrLayoutBoleto},
              {"TIPOCOBRANCA", textoBanco(d.dsTipoCobranca.trimmed(), 1)},
              {"CONTAREMESSA", textoBanco(d.dsContaRemessa.trimmed(), 1)},
              {"DIGITOAGENCIA", textoBanco(d.dsDigitoAgencia.trimmed(), 1)}});
    if (sql.contains(QLatin1String(":ORIGINAL")))
        q.param(QStringLiteral("ORIGINAL"), contaOriginal.trimmed());
    q.executa();
}

} // namespace

void TDAOBanco::insere(const QSqlDatabase& db, const DadosBanco& d)
{
    gravaBanco(db, QStringLiteral(
        "INSERT INTO Banco (cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, AgenciaCedente, "
        "Especie, cdAgencia, cdMoeda, NossoNumero, cdCodigoBanco, sequencialRemessa, tpBoleto, dsLayoutRemessa, vlJuros, vlMulta, "
        "CPFCNPJCedente, dsModalidade, caminhoRemessaBanco, ativo, semRegistro, emiteProtesto, tipoNomeClienteBoleto, GeraRemessa, "
        "diasBaixa, Edi7, dsTipoCedente, nrLayoutBoleto, dsTipoCobranca, dsContaRemessa, dsDigitoAgencia) VALUES (:CDBANCO, "
        ":NMBANCO, :LOCALPGT, :ACEITE, :CARTEIRA, :NMCLIENTE, :INSTRUCOES, :CONTACORRENTE, :AGENCIACEDENTE, :ESPECIE, :CDAGENCIA, :CDMOEDA, :NOSSONUMERO, :CDCODIGOBANCO, :SEQREMESSA, "
        ":TPBOLETO, :LAYOUTREMESSA, :VLJUROS, :VLMULTA, :CPFCNPJ, :MODALIDADE, :CAMINHO, :ATIVO, :SEMREGISTRO, :PROTESTO, "
        ":TIPONOME, :GERAREMESSA, :DIASBAIXA, :EDI7, :TIPOCEDENTE, :LAYOUTBOLETO, :TIPOCOBRANCA, :CONTAREMESSA, "
        ":DIGITOAGENCIA)"),
               d, {});
}

void TDAOBanco::altera(const QSqlDatabase& db, const DadosBanco& d, const QString& contaOriginal)
{
    gravaBanco(db, QStringLiteral(
        "UPDATE Banco SET nmBanco = :NMBANCO, LocalPgt = :LOCALPGT, Aceite = :ACEITE, Carteira = :CARTEIRA, nmCliente = :NMCLIENTE, "
        "Instrucoes = :INSTRUCOES, ContaCorrente = :CONTACORRENTE, AgenciaCedente = :AGENCIACEDENTE, Especie = :ESPECIE, "
        "cdAgencia = :CDAGENCIA, cdMoeda = :CDMOEDA, NossoNumero = :NOSSONUMERO, cdCodigoBanco = :CDCODIGOBANCO, "
        "sequencialRemessa = :SEQREMESSA, tpBoleto = :TPBOLETO, dsLayoutRemessa = :LAYOUTREMESSA, vlJuros = :VLJUROS, "
        "vlMulta = :VLMULTA, CPFCNPJCedente = :CPFCNPJ, dsModalidade = :MODALIDADE, caminhoRemessaBanco = :CAMINHO, "
        "ativo = :ATIVO, semRegistro = :SEMREGISTRO, emiteProtesto = :PROTESTO, tipoNomeClienteBoleto = :TIPONOME, "
        "GeraRemessa = :GERAREMESSA, diasBaixa = :DIASBAIXA, Edi7 = :EDI7, dsTipoCedente = :TIPOCEDENTE, "
        "nrLayoutBoleto = :LAYOUTBOLETO, dsTipoCobranca = :TIPOCOBRANCA, dsContaRemessa = :CONTAREMESSA, "
        "dsDigitoAgencia = :DIGITOAGENCIA WHERE cdBanco = :CDBANCO AND COALESCE(ContaCorrente, '') = :ORIGINAL"),
               d, contaOriginal);
}

void TDAOBanco::exclui(const QSqlDatabase& db, int codigo, const QString& contaCorrente)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Banco WHERE cdBanco = :CDBANCO AND COALESCE(ContaCorrente, '') = :CONTA"),
                    {{"CDBANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
}
