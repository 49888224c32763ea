// The measure of a column, as boxes and grid cells take it from the program's definition.
#include "platform/core/Erro.h"
#include "platform/db/LarguraColuna.h"

#include <gtest/gtest.h>

using zv::db::MedidaColuna;
using zv::db::medidaColuna;

TEST(MedidaColuna, CaracteresDoMaiorValorDeCadaTipo)
{
    struct Caso {
        const char* tabela;
        const char* coluna;
        int casas;
        int caracteres;
        const char* maior; // the longest text the column's value takes, as typed
    };
    const Caso casos[] = {
        {"LogEventos", "dsDocumento", -1, 12, "ABCDEFGHIJKL"},
        {"logeventos", "CDUSUARIO", -1, 10, "-999999999"},
        {"LogEventos", "vlValor", 2, 23, "-999.999.999.999.999,99"},
        {"LogEventos", "vlValor", -1, 25, "-999.999.999.999.999,9999"},
        {"LogEventos", "DadosAlteracao", -1, 0, ""},
        {"LogEventos", "dtEvento", -1, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        const int n = medidaColuna(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)).caracteres(c.casas);
        EXPECT_EQ(n, c.caracteres);
        if (c.caracteres > 0) {
            EXPECT_LE(int(qstrlen(c.maior)), n);
        }
    }
    MedidaColuna quantidade;
    quantidade.tipo = MedidaColuna::Tipo::Real;
    quantidade.digitos = 15;
    // 15 digits of a double: 12 before the comma with 3 decimals, "-999.999.999.999,999".
    EXPECT_EQ(quantidade.caracteres(3), 20);
    EXPECT_THROW(medidaColuna(QStringLiteral("LogEventos"), QStringLiteral("naoExiste")), zv::Erro);
    EXPECT_THROW(medidaColuna(QStringLiteral("TabelaQueNaoHa"), QStringLiteral("x")), zv::Erro);
}
