// The change of a person a registry loaded earlier: the rows' stored values read when the record is
// shown, and the save that writes only what the user changed, refused when another station deleted
// the person or changed those same columns meanwhile.
#include "domain/pessoas/DAOPessoa.h"

#include "frame/util/FuncoesTexto.h"

#include "platform/db/Referencias.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Transacao.h"

#include <vector>

using zv::db::Colunas;
using zv::dominio::TCopiaCarregadaPessoa;
using zv::dominio::TCopiaPessoa;

namespace {

QString tabelaDocumentos(const QString& especie)
{
    return especie == QLatin1String("J") ? QStringLiteral("P_Juridica") : QStringLiteral("P_Fisica");
}

Colunas chaveDe(int cdPessoa) { return {{QStringLiteral("cdPessoa"), cdPessoa}}; }

// The stored values of `colunas` of the person's row in `tabela`; none when the row is not there.
std::optional<Colunas> leLinha(const QSqlDatabase& db, const QString& tabela, int cdPessoa, const QStringList& colunas)
{
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << zv::db::identificador(c);
    if (nomes.isEmpty())
        nomes << QStringLiteral("cdPessoa");
    zv::db::Consulta c(db, QStringLiteral("SELECT %1 FROM %2 WHERE cdPessoa = :cd")
                               .arg(nomes.join(QStringLiteral(", ")), zv::db::identificador(tabela)));
    c.param(QStringLiteral("cd"), cdPessoa);
    c.executa();
    if (!c.proxima())
        return std::nullopt;
    Colunas r;
    for (int i = 0; i < colunas.size(); ++i)
        r.insert(colunas[i], c.valor(i));
    return r;
}

// What the save does to one row of the copy (other than Pessoa), found before the first write.
struct PassoLinha {
    QString tabela;
    Colunas valores;
    bool insere = false;
};

// One row of the copy: the columns the user changed, compared under the row's lock with what was
// loaded. A row that went since the load refuses the save (`motivo`); one that was not there when
// loaded either is inserted with the user's values when `insereFaltando`, and then only when he
// filled it.
std::optional<PassoLinha> confereLinha(const QSqlDatabase& db, const QString& tabela, int cdPessoa,
                                       const std::optional<Colunas>& lido, const std::optional<Colunas>& mostrado,
                                       const std::optional<Colunas>& novo, bool insereFaltando,
                                       zv::db::CopiaVencida::Motivo motivo, const QString& registro)
{
    if (!novo)
        return std::nullopt;
    const Colunas antes = mostrado.value_or(Colunas());
    const QStringList alteradas = zv::db::colunasAlteradas(antes, *novo);
    if (alteradas.isEmpty())
        return std::nullopt;
    const auto atual = zv::db::leLinhaTravada(db, tabela, chaveDe(cdPessoa), alteradas);
    if (!atual) {
        if (lido)
            throw zv::db::CopiaVencida(motivo, registro);
        if (!insereFaltando)
            return std::nullopt;
        return PassoLinha{tabela, *novo, true};
    }
    zv::db::confereCopia(atual, zv::db::CopiaCarregada{lido.value_or(Colunas()), antes}, *novo, registro);
    return PassoLinha{tabela, zv::dominio::soColunas(*novo, alteradas), false};
}

} // namespace

TCopiaPessoa TDAOPessoa::leCopia(const QSqlDatabase& db, int cdPessoa, const TCopiaPessoa& forma)
{
    TCopiaPessoa r;
    r.especie = forma.especie;
    r.papel = forma.papel;
    r.pessoa = leLinha(db, QStringLiteral("Pessoa"), cdPessoa, forma.pessoa.keys()).value_or(Colunas());
    if (forma.documentos)
        r.documentos = leLinha(db, tabelaDocumentos(forma.especie), cdPessoa, forma.documentos->keys());
    if (forma.endereco)
        r.endereco = leLinha(db, QStringLiteral("Endereco"), cdPessoa, forma.endereco->keys());
    if (forma.linhaPapel && !forma.papel.isEmpty())
        r.linhaPapel = leLinha(db, forma.papel, cdPessoa, forma.linhaPapel->keys());
    return r;
}

bool TDAOPessoa::alteraCopia(const QSqlDatabase& db, int cdPessoa, const TCopiaCarregadaPessoa& carregada,
                             const TCopiaPessoa& novo, const QString& registro, const Colunas& comAlteracao)
{
    using Motivo = zv::db::CopiaVencida::Motivo;
    const TCopiaPessoa& lido = carregada.lido;
    const TCopiaPessoa& mostrado = carregada.mostrado;
    const Colunas chave = chaveDe(cdPessoa);

    // The person first: its lock orders every save of it, and a person gone refuses the whole save.
    const QStringList alteradasPessoa = zv::db::confereCopia(
        zv::db::leLinhaTravada(db, QStringLiteral("Pessoa"), chave, zv::db::colunasAlteradas(mostrado.pessoa, novo.pessoa)),
        zv::db::CopiaCarregada{lido.pessoa, mostrado.pessoa}, novo.pessoa, registro);

    // Every other row is checked before the first write.
    const bool trocaEspecie = novo.documentos && novo.especie != mostrado.especie;
    std::vector<PassoLinha> passos;
    const auto junta = [&passos](std::optional<PassoLinha> p) {
        if (p)
            passos.push_back(std::move(*p));
    };
    if (!trocaEspecie)
        junta(confereLinha(db, tabelaDocumentos(novo.especie), cdPessoa, lido.documentos, mostrado.documentos,
                           novo.documentos, true, Motivo::Alterado, registro));
    junta(confereLinha(db, QStringLiteral("Endereco"), cdPessoa, lido.endereco, mostrado.endereco, novo.endereco, true,
                       Motivo::Alterado, registro));
    if (!novo.papel.isEmpty())
        junta(confereLinha(db, novo.papel, cdPessoa, lido.linhaPapel, mostrado.linhaPapel, novo.linhaPapel, false,
                           Motivo::Excluido, registro));

    const bool alterou = !alteradasPessoa.isEmpty() || trocaEspecie || !passos.empty();
    if (!alterou)
        return false;
    Colunas valoresPessoa = comAlteracao;
    for (const QString& c : alteradasPessoa)
        valoresPessoa.insert(c, novo.pessoa.value(c));
    zv::db::atualizaColunas(db, QStringLiteral("Pessoa"), chave, valoresPessoa);
    if (trocaEspecie) {
        // A change of kind moves the documents: the rows of both kinds go, the new kind's is written.
        zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :cd"), {{"cd", cdPessoa}});
        zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :cd"), {{"cd", cdPessoa}});
        insereLinha(db, tabelaDocumentos(novo.especie), cdPessoa, *novo.documentos);
    }
    for (const PassoLinha& p : passos) {
        if (!p.insere) {
            zv::db::atualizaColunas(db, p.tabela, chave, p.valores);
            continue;
        }
        Colunas linha = p.valores;
        if (p.tabela == QLatin1String("Endereco"))
            linha.insert(QStringLiteral("cdEndereco"), cdPessoa);
        insereLinha(db, p.tabela, cdPessoa, linha);
    }
    // Each code the user chose (a salesman, a region, a municipality …) must still name its record:
    // another station may have deleted it since the choice.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("Pessoa"), chave, alteradasPessoa, registro);
    for (const PassoLinha& p : passos)
        zv::db::exigeNomeadosExistem(db, p.tabela, chave, p.valores.keys(), registro);
    return true;
}

zv::dominio::TApelidoPessoa TDAOPessoa::leApelido(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta c(db, QStringLiteral("SELECT P.Existir, F.cdPessoa, F.dsNaturalidade, J.cdPessoa, J.nmContato FROM Pessoa P "
                                          "LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                                          "LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :cd"));
    c.executa({{"cd", cdPessoa}});
    zv::dominio::TApelidoPessoa a;
    a.cdPessoa = cdPessoa;
    if (!c.proxima())
        return a;
    const bool fisica = !c.valor(1).isNull(), juridica = !c.valor(3).isNull();
    // The row of the person's kind, else the one it has.
    const bool usaJuridica = juridica && (!fisica || c.valor(0).toString() == QLatin1String("J"));
    if (usaJuridica) {
        a.tabela = QStringLiteral("P_Juridica");
        a.coluna = QStringLiteral("nmContato");
        a.valor = c.valor(4).toString();
    } else if (fisica) {
        a.tabela = QStringLiteral("P_Fisica");
        a.coluna = QStringLiteral("dsNaturalidade");
        a.valor = c.valor(2).toString();
    }
    return a;
}

void TDAOPessoa::alteraApelido(const QSqlDatabase& db, const zv::dominio::TApelidoPessoa& carregado, const QString& novo,
                               const QString& registro)
{
    zv::db::Transacao t(db);
    const Colunas chave = chaveDe(carregado.cdPessoa);
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Pessoa"), chave, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    if (!carregado.tabela.isEmpty())
        zv::db::gravaAlteracoes(db, carregado.tabela, chave, {{carregado.coluna, carregado.valor}},
                                {{carregado.coluna, novo.isEmpty() ? QStringLiteral("") : cortaCaracteres(novo, 35)}}, registro);
    t.confirma();
}
