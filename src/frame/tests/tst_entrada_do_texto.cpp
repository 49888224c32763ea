// The entry a name list's text names, as a user leaves it typed: the one chosen while its text is
// the text, else the entry of exactly that text, only then one alike but for case and accents, and of
// several alike the smallest code the entries carry.
#include "frame/forms/CodigoConsultado.h"
#include "platform/db/Identificacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

TEST(EntradaDoTexto, ExatoPrimeiroDobradoSoSemExatoEDesempatePeloCodigo)
{
    QComboBox lista;
    lista.setEditable(true);
    lista.setInsertPolicy(QComboBox::NoInsert);
    // Listed by name: the codes are not in their order.
    lista.addItem(u("ÁGUA"), 9);
    lista.addItem(u("Água"), 7);
    lista.addItem(u("AGUA"), 8);
    lista.addItem(u("MARIA"), 4);
    lista.addItem(u("MARIA"), 3);
    const struct {
        int escolhida; // the entry the user chose before typing (-1: none)
        const char* texto;
        int esperada; // the entry's code; 0: none
    } casos[] = {
        {-1, "Água", 7}, {-1, "AGUA", 8},  {-1, "agua", 7},  {-1, "Agua", 7}, {2, "agua", 8},
        {-1, "MARIA", 3}, {3, "MARIA", 4}, {-1, "maria", 3}, {-1, "ÁGUAS", 0}, {-1, "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + std::to_string(c.escolhida));
        lista.setCurrentIndex(c.escolhida);
        lista.setEditText(u(c.texto));
        const int i = entradaDoTexto(&lista);
        EXPECT_EQ(i < 0 ? 0 : lista.itemData(i).toInt(), c.esperada);
    }
    // Without codes, the first in the list of those alike.
    EXPECT_EQ(zv::db::indiceIdentificado({u("Ana"), u("ANA"), u("ana")}, u("ANÁ")), 0);
    EXPECT_EQ(zv::db::indiceIdentificado({u("Ana"), u("ANA"), u("ana")}, u("ana")), 2);
}
