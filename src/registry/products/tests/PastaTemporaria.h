#pragma once
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace zv::teste {

// While alive, the temporary folder (TMPDIR) is a fresh folder of its own, so a test sees what the
// code leaves there and nothing reaches the machine's; the previous setting is put back after.
class PastaTemporaria {
public:
    PastaTemporaria()
    {
        if (qEnvironmentVariableIsSet("TMPDIR"))
            m_antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_pasta.path()));
    }
    ~PastaTemporaria()
    {
        if (m_antes)
            qputenv("TMPDIR", *m_antes);
        else
            qunsetenv("TMPDIR");
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    bool valida() const { return m_pasta.isValid(); }
    QString pasta() const { return m_pasta.path(); }

private:
    QTemporaryDir m_pasta;
    std::optional<QByteArray> m_antes;
};

} // namespace zv::teste
