/*
 * Stores received vehicles as IteVeiculo rows and turns one vehicle into descriptive text. The
 * save treats the whole list in one transaction: a delete and an insert per vehicle, then one
 * check that the products still exist, then the commit. The text builder uses no database: it
 * reads the coded fields through codigo and looks the numbers up in fixed tables through textoDe.
 * A code that is not a number therefore raises an error, while a number outside its table only
 * yields no text.
 */
#include "domain/entrada/Veiculo.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <array>

using zv::db::Consulta;

namespace {

const QString fimLinha = QStringLiteral("\r\n");

// A code of the vehicle read as a whole number ("06" is 6); empty or other text is an error that
// reaches the caller (the receipt's save rolls back).
int codigo(const QString& valor, const QString& nome)
{
    // toInt also returns 0 when it fails, and textoDe would take that for an unknown code. The
    // flag tells the two apart: "0" returns 0, but "A" raises the error.
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("O código de %1 do veículo (\"%2\") não é um número inteiro.").arg(nome, valor));
    return n;
}

// The text of a code from 1 to the size of the table; empty for any other number.
template <std::size_t N>
QString textoDe(const std::array<const char*, N>& tabela, int n)
{
    // Codes count from 1 and the array from 0. With the 6 kinds, code 1 reads tabela[0], code 6
    // reads tabela[5], and 0 or 7 gives the empty text without touching the array.
    return n >= 1 && n <= int(N) ? QString::fromUtf8(tabela[n - 1]) : QString();
}

// The position is the code, so an entry inserted in the middle would shift the meaning of those
// after it. Each text ends in a comma and a space because the capacity follows on the same line.
const std::array<const char*, 6> especies{
    "AUTOMOVEL PASSAGEIRO, ", "AUTOMOVEL CARGA, ", "AUTOMOVEL MISTO, ",
    "AUTOMOVEL CORRIDA, ",    "AUTOMOVEL TRAÇÃO, ", "AUTOMOVEL ESPECIAL, ",
};

// The label is part of each entry, so an unknown code leaves out "COR: " together with the colour.
const std::array<const char*, 16> cores{
    "COR: AMARELO", "COR: AZUL",  "COR: BEGE",  "COR: BRANCA",   "COR: CINZA",   "COR: DOURADA",
    "COR: GRENA",   "COR: LARANJA", "COR: MARROM", "COR: PRATA", "COR: PRETA",   "COR: ROSA",
    "COR: ROXA",    "COR: VERDE", "COR: VERMELHA", "COR: FANTASIA",
};

// Code 1 is ALCOOL, 16 is ALCOOL/GASOLINA and 18 is GASOLINA/ELETRICO. The declared size is also
// the upper limit that textoDe accepts, so it has to grow together with the list.
const std::array<const char*, 18> combustiveis{
    "COMBUST.: ALCOOL",
    "COMBUST.: GASOLINA",
    "COMBUST.: DIESEL",
    "COMBUST.: GASOGENIO",
    "COMBUST.: GAS METANO",
    "COMBUST.: ELETRICO/FONTE INTERNA",
    "COMBUST.: ELETRICO/FONTE EXTERNA",
    "COMBUST.: GASOL/GAS NATURAL COMBUSTIVEL",
    "COMBUST.: ALCOOL/GAS NATURAL COMBUSTIVEL",
    "COMBUST.: DIESEL/GAS NATURAL COMBUSTIVEL",
    "COMBUST.: VIDE/CAMPO/OBSERVACAO",
    "COMBUST.: ALCOOL/GAS NATURAL VEICULAR",
    "COMBUST.: GASOLINA/GAS NATURAL VEICULAR",
    "COMBUST.: DIESEL/GAS NATURAL VEICULAR",
    "COMBUST.: GAS NATURAL VEICULAR",
    "COMBUST.: ALCOOL/GASOLINA",
    "COMBUST.: GASOLINA/ALCOOL/GAS NATURAL",
    "COMBUST.: GASOLINA/ELETRICO",
};

} // namespace

bool TVeiculo::salvarVeiculo(const QList<TVeiculo>& listaVeic)
{
    const QSqlDatabase db = zv::dominio::conexao();
    // Spans the deletes, the inserts and the product check, so that a failure halfway does not
    // leave a vehicle deleted but not written again.
    zv::db::Transacao t(db);
    Consulta apaga(db, QStringLiteral("DELETE FROM IteVeiculo WHERE cdProduto = :CDPRODUTO AND chassi = :CHASSI"));
    // nfDeVenda is a fixed NULL: replacing a row drops whatever the deleted one held there.
    Consulta insere(db, QStringLiteral(
        "INSERT INTO IteVeiculo (cdProduto, tpOp, chassi, cCor, xCor, pot, cilin, pesoL, pesoB, nSerie, tpComb, "
        "nMotor, CMT, dist, anoMod, anoFab, tpPint, tpVeic, espVeic, VIN, condVeic, cMod, cCorDENATRAN, lota, "
        "tpRest, nfDeVenda) VALUES (:cdProduto, :tpOp, :chassi, :cCor, :xCor, :pot, :cilin, :pesoL, :pesoB, "
        ":nSerie, :tpComb, :nMotor, :CMT, :dist, :anoMod, :anoFab, :tpPint, :tpVeic, :espVeic, :VIN, :condVeic, "
        ":cMod, :cCorDENATRAN, :lota, :tpRest, NULL)"));
    for (const TVeiculo& v : listaVeic) {
        // Deleting first lets the same receipt be saved again without doubling its rows. If the
        // list itself repeats a product and chassis, the later entry replaces the earlier one.
        apaga.executa({{"CDPRODUTO", v.cdProduto()}, {"CHASSI", v.chassi()}});
        insere.executa({{"cdProduto", v.cdProduto()},   {"tpOp", v.tpOp()},         {"chassi", v.chassi()},
                        {"cCor", v.cCor()},             {"xCor", v.xCor()},         {"pot", v.pot()},
                        {"cilin", v.cilin()},           {"pesoL", v.pesoL()},       {"pesoB", v.pesoB()},
                        {"nSerie", v.nSerie()},         {"tpComb", v.tpComb()},     {"nMotor", v.nMotor()},
                        {"CMT", v.CMT()},               {"dist", v.dist()},         {"anoMod", v.anoMod()},
                        {"anoFab", v.anoFab()},         {"tpPint", v.tpPint()},     {"tpVeic", v.tpVeic()},
                        {"espVeic", v.espVeic()},       {"VIN", v.VIN()},           {"condVeic", v.condVeic()},
                        {"cMod", v.cMod()},             {"cCorDENATRAN", v.cCorDENATRAN()},
                        {"lota", v.lota()},             {"tpRest", v.tpRest()}});
    }
    // A vehicle's product another station deleted meanwhile refuses the save.
    std::vector<QVariantList> produtos;
    for (const TVeiculo& v : listaVeic)
        produtos.push_back({v.cdProduto()});
    // Runs after the inserts but before the commit, so a refusal takes back the rows just written.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteVeiculo"), {QStringLiteral("cdProduto")}, produtos,
                                          QStringLiteral("o veículo"));
    t.confirma();
    return true;
}

QString TVeiculo::retornarObservacaoVeiculo(const TVeiculo& veic)
{
    QString s = QStringLiteral("CHASSI: ") + veic.chassi() + fimLinha;
    s += QStringLiteral("MOTOR: ") + veic.nMotor() + fimLinha;
    // The kind runs on into the capacity: no line end after it.
    s += textoDe(especies, codigo(veic.espVeic(), QStringLiteral("espécie")));
    // With espVeic "01" and lota "5" the line reads "AUTOMOVEL PASSAGEIRO, CAPACIDADE: 5 PASSAG.";
    // with an unknown kind it starts at "CAPACIDADE".
    s += QStringLiteral("CAPACIDADE: ") + veic.lota() + QStringLiteral(" PASSAG.") + fimLinha;
    s += veic.pot() + QStringLiteral(" CV POTENCIA") + fimLinha;
    // An unknown colour writes no line at all.
    const QString cor = textoDe(cores, codigo(veic.cCorDENATRAN(), QStringLiteral("cor")));
    if (!cor.isEmpty())
        s += cor + fimLinha;
    s += QStringLiteral("ANO FAB/MOD:") + veic.anoFab() + QLatin1Char('/') + veic.anoMod() + fimLinha;
    s += QStringLiteral("CODIGO RENAVAM:") + veic.cMod() + fimLinha;
    // The fuel closes the text without a line end. For an unknown fuel code the text stops at the
    // line end after the RENAVAM code.
    s += textoDe(combustiveis, codigo(veic.tpComb(), QStringLiteral("combustível")));
    return s;
}
