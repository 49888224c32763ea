// The readers of numbers and dates from outside the program: a box or a grid cell (the typed
// reader), a file (told its format), a date. Every one of the texts people and files bring is read
// as the number it shows, or refused naming the field: never 0, never another magnitude.
#include "platform/core/DataDigitada.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroArquivo.h"
#include "platform/core/NumeroDigitado.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The number read, or none when the reader refused (its message must name the field).
std::optional<double> lido(const std::function<double()>& le, const QString& campo)
{
    try {
        return le();
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(campo)) << e.mensagem().toStdString();
        return std::nullopt;
    }
}

} // namespace

TEST(LeituraEstrita, OsMesmosTextosEmCaixasEArquivos)
{
    const QString campo = QStringLiteral("Preço");
    const auto caixa = [&](const char* t) {
        return lido([&] { return zv::numeroDigitado(QString::fromUtf8(t), campo, {2, true}); }, campo);
    };
    const auto arquivo = [&](const char* t, zv::FormatoNumero f) {
        return lido([&] { return zv::numeroDeArquivo(QString::fromUtf8(t), zv::localNoArquivo(campo, 12, 3), f); },
                    QStringLiteral("no campo \"Preço\" da linha 12, coluna 3"));
    };
    const zv::FormatoNumero virgula{u',', false, -1, false};        // "1234,5", no thousands
    const zv::FormatoNumero virgulaMilhar{u',', true, 2, true};     // "1.234,50", blank is 0
    const zv::FormatoNumero ponto{u'.', false, -1, false};          // "1234.5", no thousands
    const std::optional<double> nada;
    const struct {
        const char* texto;
        std::optional<double> caixa, virgula, virgulaMilhar, ponto;
    } casos[] = {
        {"1,250", nada, 1.25, nada, nada},   // three decimals in a two-decimal amount box: refused
        {"1.234", 1234, nada, 1234, 1.234},  // thousands where they are taken, the point where it is decimal
        {"1.234,5", 1234.5, nada, 1234.5, nada},
        {"12,5O", nada, nada, nada, nada},
        {"R$ 9,90", nada, nada, nada, nada},
        {"", 0, nada, 0, nada},              // a blank box is 0; a blank field only where the format says so
        {"1e3", nada, nada, nada, nada},
        {"1,2,3", nada, nada, nada, nada},
        {"-2,5", -2.5, -2.5, -2.5, nada},
        {"12.345.678,91", 12345678.91, nada, 12345678.91, nada},
        {"1,234.5", nada, nada, nada, nada},
        {"0,001", nada, 0.001, nada, nada},  // three decimals in a two-decimal box or format
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(caixa(c.texto), c.caixa);
        EXPECT_EQ(arquivo(c.texto, virgula), c.virgula);
        EXPECT_EQ(arquivo(c.texto, virgulaMilhar), c.virgulaMilhar);
        EXPECT_EQ(arquivo(c.texto, ponto), c.ponto);
    }
    EXPECT_EQ(zv::moedaDeArquivo(QStringLiteral("1.250,75"), campo, virgulaMilhar).paraTextoBanco(), QStringLiteral("1250.7500"));
    EXPECT_THROW(zv::moedaDeArquivo(QStringLiteral("9999999999999999999"), campo, virgula), zv::Erro);
}

// A date that does not exist is refused naming the field, never read as no date; a blank text or
// the empty mask is no date.
TEST(LeituraEstrita, DataQueNaoExisteRecusada)
{
    const QString campo = QStringLiteral("Vencimento");
    EXPECT_EQ(zv::dataDigitada(QStringLiteral("29/02/2024"), campo), QDate(2024, 2, 29));
    EXPECT_EQ(zv::dataDigitada(QStringLiteral("5/3/26"), campo), QDate(2026, 3, 5));
    EXPECT_FALSE(zv::dataDigitada(QString(), campo).isValid());
    EXPECT_FALSE(zv::dataDigitada(QStringLiteral("  /  /    "), campo).isValid());
    for (const char* t : {"31/02/2024", "29/02/2023", "00/01/2024", "12/13/2024", "1O/01/2024", "2024-01-10", "10/01"}) {
        SCOPED_TRACE(t);
        try {
            zv::dataDigitada(QString::fromLatin1(t), campo);
            ADD_FAILURE() << "aceita";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("\"%1\" não é uma data válida no campo \"Vencimento\". Digite a data como "
                                                   "dd/mm/aaaa.").arg(QString::fromLatin1(t)));
        }
    }
}
