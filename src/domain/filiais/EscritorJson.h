#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QAnyStringView>
#include <QList>
#include <QStringView>

namespace zv::filiais {

// A streaming JSON writer for the branch exchange file: one line, no spaces, objects, arrays and
// members in call order (a name may repeat inside one object), pure ASCII output.
//
//   EscritorJson e;
//   e.iniciaObjeto();
//   e.membro("codigo"); e.valor(12);
//   e.membro("nome");   e.valor(u"Arroz");
//   e.terminaObjeto();
//   e.texto() == R"({"codigo":12,"nome":"Arroz"})"
class EscritorJson {
public:
    void iniciaObjeto();
    void terminaObjeto();
    void iniciaVetor();
    void terminaVetor();
    // The name of the next member of the open object; the call that follows writes its value.
    void membro(QAnyStringView nome);

    void valor(int v);
    void valor(qint64 v);
    void valor(double v);
    void valor(bool v);
    void valor(QStringView v);
    void valor(const QString& v) { valor(QStringView(v)); }
    void valor(const char16_t* v) { valor(QStringView(v)); }
    void valor(const char* v) = delete; // would turn into a Boolean
    void valor(const QDateTime& v);
    void valorNulo();

    // The text written so far.
    const QByteArray& texto() const { return m_texto; }

private:
    void antesDoValor();

    QByteArray m_texto;
    // One entry per open object or array: whether it holds no element yet.
    QList<bool> m_vazio;
    bool m_aposNome = false;
};

// A string as a JSON string literal: \b \t \n \f \r \" \/ \\ escaped by name, every other UTF-16
// unit below 32 or above 127 as \u with four upper-case hexadecimal digits (a character outside
// the basic plane is therefore its surrogate pair).
QByteArray textoJson(QStringView texto);

// A number in the shortest form of at most 15 significant digits, with a point: 12.5, 0, 1.65,
// -3. Plain notation from 0.00001 up to 15 integer digits; outside that, scientific with a
// capital E and no plus sign: 1E-6, 1.5E15. Minus zero is 0. NaN and infinities have no JSON
// form and throw zv::Erro.
QByteArray numeroJson(double valor);

// A moment as "yyyy-MM-ddThh:mm:ss.zzzZ": the stored date and time as they stand (no time-zone
// conversion), marked with Z; a never-set (invalid) moment as 1899-12-30T00:00:00.000Z.
QByteArray dataJson(const QDateTime& valor);

// The text that stands for a never-set moment.
inline constexpr char DataVaziaJson[] = "1899-12-30T00:00:00.000Z";

} // namespace zv::filiais
